// Fonts and text: the session's fonts, logical fonts mapped onto them, and text output.
#pragma once

#include "win16/gdi_types.h"

inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int SYSTEM_FIXED_FONT = 16;

inline constexpr int LF_FACESIZE = 32;

struct LOGFONT {
    int16_t lfHeight;  // > 0: cell height, < 0: character height, 0: the default size
    int16_t lfWidth;
    int16_t lfEscapement;
    int16_t lfOrientation;
    int16_t lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};

struct TEXTMETRIC {
    int16_t tmHeight;
    int16_t tmAscent;
    int16_t tmDescent;
    int16_t tmInternalLeading;
    int16_t tmExternalLeading;
    int16_t tmAveCharWidth;
    int16_t tmMaxCharWidth;
    int16_t tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;  // TMPF_FIXED_PITCH set means variable pitch
    BYTE tmCharSet;
    int16_t tmOverhang;
    int16_t tmDigitizedAspectX;
    int16_t tmDigitizedAspectY;
};

inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE TMPF_FIXED_PITCH = 0x01;
inline constexpr BYTE DEFAULT_PITCH = 0x00;
inline constexpr BYTE FIXED_PITCH = 0x01;
inline constexpr BYTE VARIABLE_PITCH = 0x02;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;

// Every logical font draws with one of the session's three bitmap fonts: the face "Helv" gives
// the dialog font, "System" the system font and "Fixedsys" the fixed font; any other face takes
// the fixed font when it asks for FIXED_PITCH or the FF_MODERN family, else the system font when
// bold or of the default size (height 0), otherwise the one whose character height is nearest
// (ties to the dialog font). Underline and strike-out are honoured; width, escapement and italics
// are not.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strike_out, BYTE char_set, BYTE out_precision,
                 BYTE clip_precision, BYTE quality, BYTE pitch_and_family, LPCSTR face);
HFONT CreateFontIndirect(const LOGFONT* font);

// Cells are drawn with their top-left corner at (x, y); the background of each cell is filled
// with the background colour when the background mode is OPAQUE. The draw mode does not apply.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);

inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;
// ETO_OPAQUE fills `rect` with the background colour first; ETO_CLIPPED keeps the text inside
// it. `advances`, when given, holds the distance from each character to the next.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int16_t* advances);

inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_EXTERNALLEADING = 0x0200;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;
// Formats text in the rectangle; count −1 means up to the terminating NUL. Lines end at "\n" or
// "\r\n" (one line with DT_SINGLELINE); DT_WORDBREAK also breaks between words that would run
// past the right edge (a word wider than the rectangle stays whole on its own line). "&x"
// underlines x and "&&" shows "&" unless DT_NOPREFIX. DT_VCENTER and DT_BOTTOM apply to single
// lines only; odd leftovers when centring go to the right and bottom. DT_CALCRECT draws nothing
// and sets the rectangle's right and bottom to fit the text. Returns the height of the text.
int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format);

// Width in the low word, height in the high word.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics);
// Copies the selected font's face name (at most `size` bytes with the NUL); its length.
int GetTextFace(HDC hdc, int size, LPSTR face);
