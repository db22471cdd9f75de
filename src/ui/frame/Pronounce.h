#pragma once

class QString;

namespace quillane {

class MainFrame;

// 編集 › 発音 (F4): reads aloud, in French, what the window in front offers: the card's box with
// the keyboard (its infinitive when the keyboard is elsewhere on it), the list's current
// verb, the find window's form, or what the drill offers (see DrillWindow::spokenText). Nothing
// to read: the bell.
void PronounceCommand(MainFrame &frame);

// The status line shows `form` with its pronunciation written out, where it can be.
void ShowPronunciation(MainFrame &frame, const QString &form);

// The command enabled, or disabled with what to install when nothing here can speak French.
void ShowSpeechState(MainFrame &frame);

} // namespace quillane
