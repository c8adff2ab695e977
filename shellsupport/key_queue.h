// SENDKEYS' key queue: the virtual keys a key string stands for, filled by the parser and played
// by the journal-playback hook. 16, 17 and 18 (Shift, Ctrl, Alt) toggle their modifier; every
// other key is a press followed by its release.
#pragma once

#include "vellib.h"

enum { KEY_QUEUE_SIZE = 128 };

typedef struct KEYQUEUE {
    uint16_t keys[KEY_QUEUE_SIZE];
    uint16_t count;
    uint16_t read;  // the next entry to play
    LPCSTR parse;   // the parse position in the caller's string
} KEYQUEUE;

extern KEYQUEUE key_queue;

// Fills the queue from the key string: 0, or the SENDKEYS code of the first fault (1 to 5).
int16_t KeyQueueParse(LPCSTR keys);

// Gets the playback ready for the queue and installs the hook; 0 when it cannot be installed.
BOOL KeyPlaybackStart(void);
// While the hook is installed, playback is running.
BOOL KeyPlaybackRunning(void);
