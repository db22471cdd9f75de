#include "Translations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTranslator>

#include <cstring>

namespace quillane {

namespace {

// Texts that came with newer print dialogs and that Qt's Japanese translation still leaves in
// English; asked after Qt's own translation, this one answers only for them.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        struct Text {
            const char *context, *source;
            const char16_t *japanese;
        };
        static const Text texts[] = {
            { "QPrintSettingsOutput", "Pages", u"ページ指定" },
            { "QPrintDialog", "Invalid Pages Definition", u"ページの指定が正しくありません" },
            { "QPrintDialog",
                "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' "
                "to define ranges and make sure ranges do not intersect with each other.",
                u"「%1」は正しい書き方ではありません。ページや範囲は「,」で区切り、範囲は「-」で示して、"
                u"範囲どうしが重ならないようにしてください。" },
        };
        for (const Text &text : texts) {
            if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.source) == 0)
                return QString::fromUtf16(text.japanese);
        }
        return {};
    }
};

// The file list of Qt's file dialog writes sizes and dates in the system's locale, whichever
// default the program sets: its size and date columns in Japanese instead.
class JapaneseFileColumns : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto *files = qobject_cast<const QFileSystemModel *>(index.model());
        if (!files)
            return;
        const QLocale japanese;
        if (index.column() == 1 && !files->isDir(index))
            option->text = japanese.formattedDataSize(files->size(index));
        else if (index.column() == 3)
            option->text = japanese.toString(files->lastModified(index), QLocale::ShortFormat);
    }
};

// Gives every file dialog the Japanese columns as it is first shown, Qt's own included (the
// print dialog's file choice).
class FileDialogWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *dialog = qobject_cast<QFileDialog *>(watched);
            const QString name = QStringLiteral("japaneseFileColumns");
            if (dialog && !dialog->findChild<QObject *>(name, Qt::FindDirectChildrenOnly)) {
                auto *columns = new JapaneseFileColumns(dialog);
                columns->setObjectName(name);
                dialog->setItemDelegate(columns);
            }
        }
        return false;
    }
};

} // namespace

void InstallJapaneseTranslations(QCoreApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // without the package Qt's texts stay in English
    // Installed last, so asked first; it answers only what the translation above lacks.
    QCoreApplication::installTranslator(new MissingQtTexts(&app));
    app.installEventFilter(new FileDialogWatch(&app));
}

} // namespace quillane
