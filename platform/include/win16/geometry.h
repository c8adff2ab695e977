// Points and rectangles in pixels, as the window and drawing APIs exchange them. A rectangle
// holds the pixels from left to right - 1 and from top to bottom - 1: its right and bottom edges
// lie outside it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "win16/types.h"

struct POINT {
    int16_t x = 0;
    int16_t y = 0;
};

struct RECT {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
};

using LPRECT = RECT*;
using LPPOINT = POINT*;

inline void SetRect(RECT* rect, int left, int top, int right, int bottom) {
    *rect = {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
             static_cast<int16_t>(bottom)};
}

inline void SetRectEmpty(RECT* rect) {
    *rect = RECT{};
}

inline void CopyRect(RECT* destination, const RECT* source) {
    *destination = *source;
}

inline void OffsetRect(RECT* rect, int dx, int dy) {
    SetRect(rect, rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy);
}

// Grows the rectangle by dx on the left and the right and dy at the top and the bottom; negative
// amounts shrink it.
inline void InflateRect(RECT* rect, int dx, int dy) {
    SetRect(rect, rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy);
}

// No pixel inside: the right edge not beyond the left or the bottom not below the top.
inline BOOL IsRectEmpty(const RECT* rect) {
    return rect->right <= rect->left || rect->bottom <= rect->top;
}

inline BOOL EqualRect(const RECT* a, const RECT* b) {
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

inline BOOL PtInRect(const RECT* rect, POINT point) {
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}

// The pixels both hold; FALSE, with an empty (all zero) result, when they share none, so
// rectangles that only touch do not intersect.
inline BOOL IntersectRect(RECT* destination, const RECT* a, const RECT* b) {
    RECT common{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&common)) {
        SetRectEmpty(destination);
        return FALSE;
    }
    *destination = common;
    return TRUE;
}

// The smallest rectangle holding both; an empty one adds nothing. FALSE, with an empty result,
// when both are empty.
inline BOOL UnionRect(RECT* destination, const RECT* a, const RECT* b) {
    if (IsRectEmpty(a) && IsRectEmpty(b)) {
        SetRectEmpty(destination);
        return FALSE;
    }
    if (IsRectEmpty(a) || IsRectEmpty(b)) {
        *destination = IsRectEmpty(a) ? *b : *a;
        return TRUE;
    }
    *destination = {std::min(a->left, b->left), std::min(a->top, b->top),
                    std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    return TRUE;
}
