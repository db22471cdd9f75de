#pragma once

#include <QSettings>

namespace quillane {

// What the program remembers for the user between runs (the drill's last choices, the speech
// choices, the help window's place), all in one file: "quillane/quillane.conf" in the user's
// configuration folder.
class UserSettings : public QSettings {
public:
    UserSettings()
        : QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("quillane"),
            QStringLiteral("quillane"))
    {
    }
};

} // namespace quillane
