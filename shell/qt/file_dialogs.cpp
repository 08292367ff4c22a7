#include "shell/qt/file_dialogs.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHash>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QTreeView>
#include <QMessageBox>
#include <QPushButton>

#include "generator/join.hpp"
#include "shell/file_commands.hpp"
#include "shell/qt/spaced_lines.hpp"
#include "shell/qt/text.hpp"

namespace quorvane::qt {

namespace {

// Qt's file dialog fills its size, type and date columns from the system's locale and leaves a
// folder's type untranslated; these say them in Chinese, as the dialog's other words are.
class ChineseFileColumns final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() == 0 || !files)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo file = files->fileInfo(mapToSource(index));
        const QLocale chinese(QLocale::Chinese, QLocale::China);
        switch (index.column()) {
        case 1: return file.isDir() ? QString() : chinese.formattedDataSize(file.size());
        case 2: return file.isDir() ? QStringLiteral("文件夹") : typeOf(file);
        case 3: return chinese.toString(file.lastModified(), QStringLiteral("yyyy/M/d HH:mm"));
        default: return QIdentityProxyModel::data(index, role);
        }
    }

private:
    QString typeOf(const QFileInfo& file) const
    {
        QString& type = types_[file.absoluteFilePath()];
        if (type.isEmpty())
            type = QMimeDatabase().mimeTypeForFile(file).comment();
        return type;
    }

    mutable QHash<QString, QString> types_;
};

QString chosenFile(QFileDialog& dialog)
{
    dialog.setProxyModel(new ChineseFileColumns(&dialog));
    // The detail columns as wide as what they say, so that no type or date is cut.
    if (auto* details = dialog.findChild<QTreeView*>())
        for (int column = 1; column <= 3; ++column)
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void showScriptsOnly(QFileDialog& dialog)
{
    // With the suffix pst the filter ends in " (*.pst)", and the default suffix turns a typed name
    // "a" into "a.pst".
    dialog.setNameFilter(toQString(join({kScriptFileKind, " (*.", kScriptSuffix, ")"})));
    dialog.setDefaultSuffix(toQString(kScriptSuffix));
}

}  // namespace

QString askFileToSave(QWidget* parent, const QString& folder, const QString& proposedName)
{
    QFileDialog dialog(parent, toQString(kSaveDialogTitle), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    showScriptsOnly(dialog);
    // A full path ties the proposal to the folder; with an empty folder the bare name leaves the
    // place to the dialog.
    dialog.selectFile(folder.isEmpty() ? proposedName : QDir(folder).filePath(proposedName));
    return chosenFile(dialog);
}

QString askFileToOpen(QWidget* parent, const QString& folder)
{
    QFileDialog dialog(parent, toQString(kOpenDialogTitle), folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    showScriptsOnly(dialog);
    return chosenFile(dialog);
}

Answer askYesNoCancel(QWidget* parent, const QString& question, const QString& title)
{
    // Qt's own buttons, in Qt's translation: 是(Y), 否(N) and 取消, each answering its access key.
    QMessageBox box(QMessageBox::Question, title, QString(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    setSpacedText(box, question);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

Answer askWithButtons(QWidget* parent, const QString& question, const QString& title, const QString& yes,
                      const QString& no)
{
    // The first two buttons say what they do; 取消 is Qt's own and the default, so that Enter
    // leaves the file on disk as it is.
    QMessageBox box(QMessageBox::Question, title, QString(), QMessageBox::Cancel, parent);
    setSpacedText(box, question);
    QPushButton* yesButton = box.addButton(yes, QMessageBox::YesRole);
    QPushButton* noButton = box.addButton(no, QMessageBox::NoRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == yesButton)
        return Answer::Yes;
    if (box.clickedButton() == noButton)
        return Answer::No;
    return Answer::Cancel;
}

}  // namespace quorvane::qt
