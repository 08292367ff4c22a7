#include "shell/qt/file_dialogs.hpp"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "generator/join.hpp"
#include "shell/file_commands.hpp"
#include "shell/qt/spaced_lines.hpp"
#include "shell/qt/text.hpp"

namespace quorvane::qt {

namespace {

QString chosenFile(QFileDialog& dialog)
{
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
