// The oldest rectangle's erase: only what no newer rectangle of the ring covers is painted
// black, so the trail needs no redrawing. Pieces are cut against each newer rectangle in turn,
// depth first on a fixed stack.
#include "trails.h"

namespace {

struct TrailsPiece {
    RECT rect;
    int16_t next;  // the ring slot the piece is tested against next
};

// Each newer rectangle leaves at most three pieces waiting, so a ring of 1000 needs 3001.
constexpr int16_t stack_size = 4000;
TrailsPiece stack[stack_size];
int16_t stack_top;

void Push(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t next) {
    if (stack_top < stack_size) {
        stack[stack_top++] = {{left, top, right, bottom}, next};
    }
}

}  // namespace

void TrailsErase(int16_t slot, int16_t trail) {
    RECT whole = TrailsOrdered(&trails_ring[slot]);
    stack_top = 0;
    Push(whole.left, whole.top, whole.right, whole.bottom,
         static_cast<int16_t>((slot + 1) % trail));
    while (stack_top > 0) {
        TrailsPiece piece = stack[--stack_top];
        RECT r = piece.rect;
        if (r.left >= r.right || r.top >= r.bottom) {
            continue;
        }
        if (piece.next == slot) {  // no newer rectangle covers it
            TrailsFill(&r, RGB(0, 0, 0));
            continue;
        }
        RECT m = TrailsOrdered(&trails_ring[piece.next]);
        int16_t next = static_cast<int16_t>((piece.next + 1) % trail);
        if (r.right < m.left || m.right < r.left || r.bottom < m.top || m.bottom < r.top) {
            Push(r.left, r.top, r.right, r.bottom, next);
            continue;
        }
        if (r.left < m.left) {
            Push(r.left, r.top, m.left, r.bottom, next);
            r.left = m.left;
        }
        if (r.right > m.right) {
            Push(m.right, r.top, r.right, r.bottom, next);
            r.right = m.right;
        }
        if (r.top < m.top) {
            Push(r.left, r.top, r.right, m.top, next);
            r.top = m.top;
        }
        if (r.bottom > m.bottom) {
            Push(r.left, m.bottom, r.right, r.bottom, next);
        }
    }
}
