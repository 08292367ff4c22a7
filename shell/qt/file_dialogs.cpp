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

Answer askYesNoCancel(QWidget* parent, const QString& question, const QString& title)
{
    // Qt's own buttons, in Qt's translation: 是(Y), 否(N) and 取消, each answering its access key.
    QMessageBox box(QMessageBox::Question, title, question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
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
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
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
