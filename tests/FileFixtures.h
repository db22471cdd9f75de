#pragma once

#include "verbfile/RecordCodec.h"
#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <utility>

#include <sys/resource.h>

// A fresh temporary folder made the current directory for the life of the object, so that
// "fra_verb.dat" is opened there.
class TempFolder {
public:
    TempFolder() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~TempFolder() { QDir::setCurrent(previous_); }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    QString path(const QString &name = QStringLiteral("fra_verb.dat")) const { return dir_.filePath(name); }

    QByteArray bytes(const QString &name = QStringLiteral("fra_verb.dat")) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void write(const QByteArray &data, const QString &name = QStringLiteral("fra_verb.dat")) const
    {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(data);
    }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// A record image whose field f holds `pattern` followed by blanks, "%1" in it the field number
// and "%2" the record number (either may be missing).
inline QByteArray RecordBytesFor(int number, const QString &pattern = QStringLiteral("v%2f%1"))
{
    QByteArray record;
    for (int f = 0; f < 53; ++f) {
        QString text = pattern;
        text.replace(QStringLiteral("%1"), QString::number(f))
            .replace(QStringLiteral("%2"), QString::number(number));
        QByteArray field = text.toLatin1().left(20);
        field.append(QByteArray(20 - field.size(), ' '));
        record.append(field);
    }
    return record;
}

inline QByteArray FileOfRecords(int count)
{
    QByteArray data;
    for (int n = 1; n <= count; ++n)
        data.append(RecordBytesFor(n));
    return data;
}

// One verb as the fields it fills, by field number; the others are empty.
using VerbFields = QList<std::pair<int, QString>>;

// A file of `verbs`, a record each, stored as the program stores them.
inline QByteArray FileOfVerbs(const QList<VerbFields> &verbs)
{
    QByteArray data;
    for (const VerbFields &fields : verbs) {
        quillane::VerbRecord record;
        quillane::BlankRecord(record);
        for (const auto &[index, text] : fields)
            quillane::StoreField(record.field(index), text);
        quillane::RecordImage image {};
        if (!quillane::EncodeRecord(record, image))
            qFatal("unencodable test record");
        data.append(reinterpret_cast<const char *>(image.data()), qsizetype(image.size()));
    }
    return data;
}

// The open file's length, -1 when it could not be taken.
inline qint64 LengthOf(const quillane::VerbFile &file)
{
    const quillane::FileResult<qint64> length = file.length();
    return length ? length.value : -1;
}

// Why an operation failed: a failure of kind None when it did not.
template <typename T> quillane::FileError FailureOf(const quillane::FileResult<T> &result)
{
    return result.failure.value_or(quillane::FileError {});
}

// Lowers the file size limit for one scope, so that writes past it fail with EFBIG. The signal
// the limit raises is ignored meanwhile, as the program's main() ignores it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : savedHandler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    void (*savedHandler_)(int);
    rlimit saved_ {};
};
