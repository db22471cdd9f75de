#pragma once

class QString;

namespace quillane {

class MainFrame;

// 編集 › 発音 (F4): reads aloud, in French, what the window in front offers (its spokenText).
// Nothing to read: the bell. Nothing here can speak French: the command is disabled with what to
// install.
void PronounceCommand(MainFrame &frame);

// The status line shows `form` with its pronunciation written out, where it can be.
void ShowPronunciation(MainFrame &frame, const QString &form);

} // namespace quillane
