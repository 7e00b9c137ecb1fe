"""Prints, per track of a MIDI file, the note-on and note-off counts as mido reads them.

A note-on of velocity 0 counts as a note-off. One line per track: "<index> <on> <off>".
"""
import sys

import mido

for index, track in enumerate(mido.MidiFile(sys.argv[1]).tracks):
    on = sum(1 for m in track if m.type == "note_on" and m.velocity > 0)
    off = sum(1 for m in track if m.type == "note_off" or (m.type == "note_on" and m.velocity == 0))
    print(index, on, off)
