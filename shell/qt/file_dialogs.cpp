#include "shell/qt/file_dialogs.hpp"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "generator/join.hpp"
#include "shell/file_commands.hpp"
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

namespace {

Answer ask(QWidget* parent, const QString& question, const QString& title, const QString& yesName,
           const QString& noName, bool cancelIsDefault)
{
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(yesName, QMessageBox::YesRole);
    QPushButton* no = box.addButton(noName, QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(toQString(kCancelButton), QMessageBox::RejectRole);
    box.setDefaultButton(cancelIsDefault ? cancel : yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Cancel;
}

}  // namespace

Answer askYesNoCancel(QWidget* parent, const QString& question, const QString& title)
{
    return ask(parent, question, title, toQString(kYesButton), toQString(kNoButton), false);
}

Answer askWithButtons(QWidget* parent, const QString& question, const QString& title, const QString& yes,
                      const QString& no)
{
    return ask(parent, question, title, yes, no, true);
}

}  // namespace quorvane::qt
