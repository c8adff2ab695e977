/*
 * Builds the help texts of the velora launcher. usage_text() gives the general page, joining a
 * generated command list with rows written by hand; command_usage() gives the page of one command.
 * It tries the two line-end converters first, whose pages share a template, then a table of
 * constant texts, and last the saver, whose page comes from a function. The texts are plain
 * literals that nothing ties to the commands they describe, so a change in a command's switches or
 * defaults has to be repeated here.
 */
#include "launcher/command_help.h"

#include "launcher/package_commands.h"
#include "launcher/saver_command.h"

namespace launcher {

namespace {

// TOCRLF and TOLF differ only in what they do to the line ends.
std::string converter_usage(const std::string& name, const std::string& what) {
    // Holds the indented start of an example line, such as "  velora tolf", to which each example
    // below adds its arguments.
    std::string example = "  velora " + name;
    // The caller's text must end in a blank, because "Each file is" follows on the same line. The
    // chain has to start with a literal plus name: that makes a std::string, to which the later
    // literals can be added. Neighbouring literals without a + are joined by the compiler before
    // any addition takes place.
    return "usage: velora " + name + " [-v] FILE\n\n" + what +
           "Each file is\nrewritten through a temporary file in its own folder.\n"
           "\n"
           "  FILE   a file name, a host path, or a DOS wildcard pattern such as '*.txt'\n"
           "         (quoted, so that the shell leaves it alone). Several files, as an\n"
           "         unquoted glob gives them, are converted one run each; the status is that\n"
           "         of the first run that failed. A file outside the current directory has\n"
           "         its folder shown as the next free drive (D: ...) for the run.\n"
           "  -v     print the version and do nothing else (only the first switch character\n"
           "         is looked at; any other gives \"Invalid switch\")\n"
           "\n"
           "Examples:\n" +
           example + " notes.txt\n" + example + " '*.txt'\n" + example +
           " ../elsewhere/readme.txt\n";
}

// One string made of adjacent literals: the compiler adds nothing between them, so every source
// line carries its own \n, and a forgotten one would run two help lines together. The closing \n
// lets the page be printed as it is. As an example of the rule for combined letters, -nc works as
// -c, and -cn as -n.
constexpr const char* SAMEFILE_USAGE =
    "usage: velora samefile [-s | -n | -c] [-v] [DRIVE: ...]\n"
    "\n"
    "Finds files that occur more than once on the drives given, or on every fixed disk:\n"
    "C: is the current directory and its folders, --drive adds more. For each group it\n"
    "prints the name once and the folders holding copies, then the totals.\n"
    "\n"
    "  -s      same name and same size (the default)\n"
    "  -n      same name only; each copy is listed with its own size\n"
    "  -c      same name, size and contents; the totals add the duplicate bytes\n"
    "  -v      print the version and do nothing else\n"
    "  DRIVE:  a drive letter and a colon, e.g. C: (anything else: \"To many or few\n"
    "          arguments\")\n"
    "  Switch letters may be combined (-nc); the last mode letter wins.\n"
    "\n"
    "Examples:\n"
    "  velora samefile\n"
    "  velora samefile -c\n"
    "  velora --drive D=../backup samefile -n C: D:\n";

// The answers described are single keys at a terminal but the first characters of lines from a
// pipe. That is why the last example works: yes y supplies an endless run of lines starting with
// y, one for each question. The -d listing needs no answers, since it extracts nothing.
constexpr const char* UNBUNDLE_USAGE =
    "usage: velora unbundle [-d] [-v] ARCHIVE\n"
    "\n"
    "Lists or extracts a tar archive. Extraction writes every member into the current\n"
    "directory under DOS 8.3 names made from the member names, and asks before it\n"
    "replaces a file: Y replaces it, A replaces it and every later one, any other key\n"
    "asks for a new name (an empty one skips the member); Ctrl+C or the end of input\n"
    "cancels. From a pipe, each answer is the first character of a line.\n"
    "\n"
    "  ARCHIVE  the archive's file name or host path\n"
    "  -d       list the members (name, size or <DIR>, date and time, the member's own\n"
    "           name, link targets) and the totals instead of extracting\n"
    "  -v       print the version and do nothing else\n"
    "\n"
    "Examples:\n"
    "  velora unbundle -d archive.tar\n"
    "  velora unbundle archive.tar\n"
    "  yes y | velora unbundle archive.tar\n";

// The number of digits decides the meaning, not just the value. A single 9 is September of this
// year, 13 is the year 1913, 0100 the year 100 and 2027 the year 2027. With two numbers, a first
// one of at most two digits is the month, so "9 1752" and "1752 9" ask for the same page. Keep
// these cases in step with the command when its parsing changes.
constexpr const char* ALMANAC_USAGE =
    "usage: velora almanac [-v] [MONTH] [YEAR]\n"
    "\n"
    "Prints a calendar: a month between its neighbours, or a whole year.\n"
    "\n"
    "  (nothing)   this month between the previous and the next one\n"
    "  M           a number of at most 2 digits up to 12: month M of this year\n"
    "  YEAR        any other single number: the whole year; 1 to 99 written with at\n"
    "              most 2 digits mean 1901 to 1999 (13 is 1913, 0100 is the year 100)\n"
    "  M YEAR      month M of YEAR when the first number has at most 2 digits\n"
    "  YEAR M      the same when the first number has more than 2 digits\n"
    "  -v          print the version and do nothing else\n"
    "  A year outside the calendar's range prints \"Invalid year\"; September 1752 shows\n"
    "  the change of calendar.\n"
    "\n"
    "Examples:\n"
    "  velora almanac\n"
    "  velora almanac 9 1752\n"
    "  velora almanac 2027\n";

// The figures belong together: ten letters of 8 columns fill the band of 80. -# is a switch
// written with the character itself, whereas the X in -cX stands for whatever character the user
// picks, as in -c@.
constexpr const char* BIGTEXT_USAGE =
    "usage: velora bigtext [-#] [-cX] [-v] [TEXT ...]\n"
    "\n"
    "Prints TEXT in block letters of 8 by 8 characters, ten letters to a band of 80\n"
    "columns, with a gap after each argument. Without TEXT it asks for a message.\n"
    "The text is printed as typed; it is never taken for a file.\n"
    "\n"
    "  -#    draw each letter with itself instead of \"#\"\n"
    "  -cX   draw with the character X (e.g. -c@)\n"
    "  -v    print the version and do nothing else\n"
    "\n"
    "Examples:\n"
    "  velora bigtext Hello\n"
    "  velora bigtext -c@ Hi there\n";

// N is brought into its range rather than refused: -5 gives a width of 10, -60 stays 60 and -200
// gives 132. Unlike bigtext, which puts a gap after each argument, the arguments are joined by
// blanks here and the lines break between words.
constexpr const char* GOTHIC_USAGE =
    "usage: velora gothic [-N] [-v] [TEXT ...]\n"
    "\n"
    "Prints TEXT (the arguments joined by blanks) in large ornate letters nine lines\n"
    "high, breaking between words to fit the line width. Without TEXT it asks for a\n"
    "message. The text is printed as typed; it is never taken for a file.\n"
    "\n"
    "  -N    a line width of N columns, from 10 to 132 (a smaller N gives 10, a larger\n"
    "        one 132); the default is the terminal's width\n"
    "  -v    print the version and do nothing else\n"
    "\n"
    "Examples:\n"
    "  velora gothic Hello World\n"
    "  velora gothic -60 Hello World\n";

// The remarks in the example start with #, so the shell treats them as comments and the lines can
// be pasted whole. --headless stands before exec because it is an option of velora itself;
// whatever follows the program name belongs to TAIL and is handed on untouched.
constexpr const char* EXEC_USAGE =
    "usage: velora exec PROGRAM [TAIL]\n"
    "\n"
    "Starts a program module of the package by its 8.3 file name (from the package\n"
    "folder, drive Z:) with TAIL as its command tail, exactly as given, and returns its\n"
    "exit code. Its windows open in a real window where a display is available.\n"
    "\n"
    "Example:\n"
    "  velora --headless exec ALMANAC.EXE   # started without the host shell, a command\n"
    "                                       # says so in a message box\n";

// Four forms share this page, and the --png and --screenshot line applies to those that show a
// dialog. The style 0x31 is the sum of MB_ICONEXCLAMATION (0x30) and MB_OKCANCEL (1), hence the
// exclamation icon with OK and Cancel. The file types in the examples are quoted because a shell
// would otherwise take | for a pipe and expand the asterisks.
constexpr const char* DIALOG_USAGE =
    "usage: velora dialog\n"
    "       velora dialog MODULE NAME\n"
    "       velora dialog --message-box TEXT [--caption C] [--style N]\n"
    "       velora dialog --open-file [[DESCRIPTION|]PATTERNS ...]\n"
    "       ... [--png FILE | --screenshot FILE.png [--after MS]]\n"
    "\n"
    "Without arguments, lists the package's modules and their dialog templates.\n"
    "\n"
    "  MODULE NAME      dialog template NAME (or its number) of MODULE, e.g. FADE.SAV 1\n"
    "  --message-box    a message box; N is its MB_ flags, e.g. 0x31 for OK and Cancel\n"
    "                   with the exclamation icon (default 0: OK); the caption is\n"
    "                   \"Error\" unless given\n"
    "  --open-file      the open-file dialog over drive C: with these file types, e.g.\n"
    "                   \"Text files|*.txt;*.doc\" (default *.*)\n"
    "  --png FILE       draw it headless into the PNG file instead of a window\n"
    "  --screenshot     save the window's pixels after MS milliseconds (1000 unless\n"
    "                   told) and end; the dialog is cancelled\n"
    "A dialog opens in a window at twice its size and says what the user answered.\n"
    "\n"
    "Examples:\n"
    "  velora dialog\n"
    "  velora dialog FADE.SAV 1 --png d.png\n"
    "  velora dialog --message-box \"Disk full\" --caption Setup --style 0x31\n"
    "  velora dialog --open-file \"Text files|*.txt\" \"All files|*.*\"\n";

// The number in a key such as TXT1 is what lets one extension have several programs, where each
// needs a key of its own in the section. The picture switches mean the same as on the dialog page,
// including the 1000 milliseconds, so the two descriptions should change together.
constexpr const char* PICKAPP_USAGE =
    "usage: velora pickapp FILE [--png OUT.png | --screenshot OUT.png [--after MS]]\n"
    "\n"
    "Runs the association chooser on FILE: it offers every program that WIN.INI's section\n"
    "[Multiple Extensions] registers for FILE's extension (keys such as TXT1=viewer.exe ^.txt)\n"
    "and starts the one chosen with the file. One of this package runs; any other program's\n"
    "command line is printed. A single program starts at once, without the box.\n"
    "\n"
    "  --png OUT.png   draw the choice box headless into OUT.png and cancel it\n"
    "  --screenshot OUT.png [--after MS]\n"
    "                  save the window's pixels after MS milliseconds (1000 unless told)\n"
    "\n"
    "Examples:\n"
    "  velora pickapp notes.txt\n"
    "  velora pickapp notes.txt --png box.png\n";

// The last character of the extension gives way to an underscore and is recorded in the file:
// NOTES.TXT becomes NOTES.TX_ with T kept inside. The expand page describes the way back, so the
// naming rule has to read the same in both.
constexpr const char* COMPRESS_USAGE =
    "usage: velora compress FILE...\n"
    "\n"
    "Writes each file in the distribution disks' compressed form beside it, as the classic\n"
    "compress tool did: NOTES.TXT becomes NOTES.TX_ with the replaced character recorded, so\n"
    "that expanding gives the name back. An existing output is never replaced.\n"
    "\n"
    "Example:\n"
    "  velora compress notes.txt\n";

constexpr const char* EXPAND_USAGE =
    "usage: velora expand FILE... [-d DIR]\n"
    "\n"
    "Expands compressed files (NOTES.TX_ -> NOTES.TXT, or NAME.EXT_ -> NAME.EXT when no\n"
    "character was recorded) beside them, or into DIR with -d. A damaged file is refused with\n"
    "its reason and nothing is left half written; an existing output is never replaced.\n"
    "\n"
    "Example:\n"
    "  velora expand notes.tx_ -d expanded\n";

// The folder names matter to the install page: "mkdisks disks" makes disks/DISK1, the very path
// its example installs from. The 368640 is text here and does not follow the default used by the
// command.
constexpr const char* MKDISKS_USAGE =
    "usage: velora mkdisks OUTDIR [--disk-size BYTES]\n"
    "\n"
    "Builds the distribution disks from the package: OUTDIR/DISK1 with INSTALL.EXE and\n"
    "appsetup.inf, then DISK2 ... with the compressed package files, each disk at most BYTES\n"
    "(368640 unless told, more when INSTALL.EXE needs it).\n"
    "\n"
    "Example:\n"
    "  velora mkdisks disks\n";

// With disks/DISK1 as the argument, a later disk is looked for beside it, as disks/DISK2 and so
// on, which fits the layout mkdisks describes. --disks is for disks kept elsewhere. The backslash
// in C:\\VELORA is doubled for the compiler and printed once.
constexpr const char* INSTALL_USAGE =
    "usage: velora install [DISK1-DIR] [--yes] [--disks DIR] [--screenshot FILE.png [--after MS]]\n"
    "\n"
    "Runs INSTALL from disk 1 in drive A: (DISK1-DIR, else the current directory) onto C:, the\n"
    "current directory, in the window; Program Manager is started for the groups. A later disk\n"
    "asked for is DIR/DISKn (DIR: the folder of DISK1-DIR unless told). --yes runs it headless\n"
    "and accepts every default (C:\\VELORA, Yes to its questions); a question no default\n"
    "answers ends the run with its text and status 1.\n"
    "\n"
    "Example:\n"
    "  velora install disks/DISK1 --yes\n";

// The depths that load, 1, 4 and 8 bits, are also named in the general page below and in the
// command's own error message. A change to what can be loaded has to reach all three places.
constexpr const char* BMP_ROUNDTRIP_USAGE =
    "usage: velora bmp-roundtrip IN.BMP OUT.BMP\n"
    "\n"
    "Loads IN.BMP (1, 4 or 8 bits per pixel, uncompressed) into a bitmap of the session's\n"
    "screen through VELLIB and saves that bitmap as OUT.BMP in the 16-colour form. A file\n"
    "that cannot be read gives its reason in one line and exit status 1.\n"
    "\n"
    "Example:\n"
    "  velora bmp-roundtrip photo.bmp photo16.bmp\n";

// The first usage line is broken by hand, and the blanks at the start of the second put its
// bracket under the first option. In "&Icon..." the & marks the menu's underlined letter, so it is
// part of the quoted item. The four settings listed are the values written when the key is
// missing; a value already in VELORA.INI stays as the user left it.
constexpr const char* DESKTOP_USAGE =
    "usage: velora desktop [--choose-icon GROUP] [--png OUT.png | --screenshot OUT.png\n"
    "                      [--after MS]]\n"
    "\n"
    "Opens the whole session in the window: the host shell's window with VELLIB loaded and\n"
    "Program Manager with its groups. VELLIB raises the window the mouse rests on, draws each\n"
    "minimised group with the icon chosen for it, and the screen saver starts after the idle\n"
    "time. The settings are the shell's, in VELORA.INI [Velora] in the Windows directory; the\n"
    "desktop adds those missing: Group Icons=y, Auto Raise=y, Saver=FADE.SAV, Saver Delay=60\n"
    "(seconds). The group icons are in VELORA.INI [GroupIcon] (title=FILE INDEX). Closing\n"
    "Program Manager or the window ends the session.\n"
    "\n"
    "  --choose-icon GROUP  open the \"Change Group Icon\" dialog of GROUP, as its system\n"
    "                       menu's \"&Icon...\" item does\n"
    "  --png OUT.png        draw the desktop headless into OUT.png and end\n"
    "  --screenshot OUT.png [--after MS]\n"
    "                       save the window's pixels after MS milliseconds (1000 unless told)\n"
    "\n"
    "Examples:\n"
    "  velora desktop\n"
    "  velora desktop --choose-icon Accessories\n"
    "  velora desktop --png desktop.png\n";

}  // namespace

// Assembles the page in three parts: the introduction, the commands, and the options with the exit
// statuses. The middle part starts with command_list(), so tocrlf, samefile and others with no row
// in the literals here are left to that function.
std::string usage_text() {
    std::string text =
        "usage: velora [OPTIONS] [COMMAND [ARGUMENTS]]\n"
        "       velora help [COMMAND]\n"
        "\n"
        "Runs Velora's add-on package in an emulated Windows session, with the current\n"
        "directory as drive C:. Without a command, opens the command window (line editing\n"
        "and history at a terminal; exit [N] leaves it).\n"
        "\n"
        "Commands (velora help COMMAND or velora COMMAND --help tells more):\n";
    // The 22 matches the rows below, where two blanks and a name field of 22 characters bring
    // every description to the same column. Changing it means realigning those rows by hand.
    text += command_list(22);
    // A new command that command_list() does not cover needs a row here as well as an entry in
    // command_usage(). "bmp-roundtrip IN.BMP OUT.BMP" has 28 characters and does not fit the name
    // field, so its description begins on a line of its own, indented by 24 blanks.
    text +=
        "  exec PROGRAM [TAIL]   start a program module by its 8.3 name\n"
        "  dialog ...            list the modules' dialogs, or show one, a message box or\n"
        "                        the open-file dialog\n"
        "  saver ...             list, run, configure or draw the screen savers\n"
        "  pickapp FILE          offer the programs registered for FILE's extension\n"
        "  compress FILE...      write files in the distribution disks' compressed form\n"
        "  expand FILE...        expand compressed files (NOTES.TX_ -> NOTES.TXT)\n"
        "  mkdisks OUTDIR        build the distribution disks from the package\n"
        "  install [DISK1-DIR]   install the package from the distribution disks\n"
        "  bmp-roundtrip IN.BMP OUT.BMP\n"
        "                        load a BMP file (1, 4 or 8 bits per pixel) into a bitmap of\n"
        "                        the screen and save it as a 16-colour BMP file\n"
        "  desktop               the host shell and Program Manager with VELLIB in the window\n"
        "\n"
        "Switches of a command are given as -x (e.g. velora tocrlf -v); Ctrl+C ends a\n"
        "command (its status is then 130), a second Ctrl+C ends velora at once.\n"
        "\n"
        "Options:\n"
        "  --drive X=DIR         show host directory DIR as drive X: (repeatable);\n"
        "                        C: is the current directory unless mapped here\n"
        "  --windows-dir DIR     keep the Windows directory (WIN.INI ...) under DIR\n"
        "                        (default: $XDG_STATE_HOME/velora or ~/.local/state/velora)\n"
        "  --package-dir DIR     load the package's modules from DIR\n"
        "  --headless            open no window, even where a display is available\n"
        "  -h, --help            show this text\n"
        "  --version             show the version\n"
        "\n"
        "Exit status: the command's or program's exit code; 2 for mistakes in the options;\n"
        "128 + N when signal N ended the command.\n";
    return text;
}

// Gives the help page for a command name, or nullopt when there is none, which a caller must test
// before using the text. Names are compared exactly: "tolf" is found, while "TOLF", "tol" and an
// empty name are not.
std::optional<std::string> command_usage(std::string_view command) {
    // The converters are handled before the table because their pages are put together at run time
    // from converter_usage(). The text passed says what happens to the line ends, and its final
    // blank leads into the shared sentence that follows.
    if (command == "tocrlf") {
        return converter_usage("tocrlf",
                               "Converts text files in place from LF to CR LF line ends (Unix to "
                               "DOS):\nevery LF without a CR before it gets one. ");
    }
    if (command == "tolf") {
        return converter_usage("tolf",
                               "Converts text files in place from CR LF to LF line ends (DOS to "
                               "Unix):\nevery CR is removed, a lone CR too. ");
    }
    struct Usage {
        // A string_view can be built at compile time and compares by content, which the search
        // below depends on.
        std::string_view command;
        const char* text;
    };
    // Both members point to literals, which live as long as the program, so the table can be
    // constant and is built only once. The order of the rows has no effect on the result as long
    // as no name occurs twice; with a repeated name the first row would win.
    static constexpr Usage USAGES[] = {
        {"samefile", SAMEFILE_USAGE},
        {"unbundle", UNBUNDLE_USAGE},
        {"almanac", ALMANAC_USAGE},
        {"bigtext", BIGTEXT_USAGE},
        {"gothic", GOTHIC_USAGE},
        {"exec", EXEC_USAGE},
        {"dialog", DIALOG_USAGE},
        {"pickapp", PICKAPP_USAGE},
        {"compress", COMPRESS_USAGE},
        {"expand", EXPAND_USAGE},
        {"mkdisks", MKDISKS_USAGE},
        {"install", INSTALL_USAGE},
        {"bmp-roundtrip", BMP_ROUNDTRIP_USAGE},
        {"desktop", DESKTOP_USAGE},
    };
    for (const Usage& usage : USAGES) {
        if (usage.command == command) {
            // The literal is copied into the std::string inside the optional, so the caller owns
            // its text.
            return usage.text;
        }
    }
    // The saver's page is fetched by a function call rather than from a constant, so it has no row
    // in the table and is matched on its own.
    if (command == "saver") {
        return saver_usage_text();
    }
    return std::nullopt;
}

}  // namespace launcher
