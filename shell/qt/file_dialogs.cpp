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
    QMessageBox box(QMessageBox::Question, title, QString(), QMessageBox::NoButton, parent);
    setSpacedText(box, question);
    QPushButton* yes = box.addButton(toQString(kYesButton), QMessageBox::YesRole);
    QPushButton* no = box.addButton(toQString(kNoButton), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(toQString(kCancelButton), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Cancel;
}

}  // namespace quorvane::qt
