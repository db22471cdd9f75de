#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// A data file of `count` records in `folder`, each field "verbe<n>": what the startup, ">" and
// record bar figures read.
inline bool WriteRecords(int count, const QString &folder = QStringLiteral("."))
{
    QByteArray record;
    for (int f = 0; f < 53; ++f)
        record.append(QStringLiteral("verbe%1").arg(f).toLatin1().leftJustified(20, ' '));
    QFile file(QDir(folder).filePath(QStringLiteral("fra_verb.dat")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int n = 0; n < count; ++n) {
        if (file.write(record) != record.size())
            return false;
    }
    return true;
}
