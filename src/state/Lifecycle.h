#pragma once

// The program's beginning and its two endings.
namespace quillane {

// The frame's load handler: opens and counts the data file and brings the card and the
// list into existence. False when the program has ended (the file could not be used).
[[nodiscard]] bool Startup();

// The exit command: saves the card, closes the file, ends. A failed save stops it, and the
// program keeps running with the card as the user left it.
void ExitSequence();

// The frame is asked to close: closes the file and ends, saving nothing unless the card has
// edits and the user asks to save them. False when the frame stays open (the user cancelled,
// or the save failed).
[[nodiscard]] bool FrameCloseHandler();

} // namespace quillane
