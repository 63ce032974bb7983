/*
 * Shows the page questions as modal Qt dialogs parented to the active window. Yes/no questions
 * start from plainBox. Each method adds its own buttons, sets the default and Escape buttons, runs
 * exec and compares clickedButton with the accepting button. Text-entry questions build a QDialog
 * from plainLabel, line edits and acceptCancelButtons, and read the edits only after an accepted
 * exec. File choices turn the page's accepted types into filter patterns and call the static
 * QFileDialog functions, which return an empty list on cancel. Captions come from ViewTexts in the
 * language read when the method is called.
 */
#include "engine/viewdialogboxes.h"

#include "engine/viewtexts.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

using ViewTexts::Text;

// The accepting button and Cancel, in the dialog's language.
QDialogButtonBox *acceptCancelButtons(QDialog &dialog, Text accept, int lang)
{
    // The box is parented to the dialog and dies with it. Its signals drive accept and reject, so
    // exec returns Accepted only through the accept-role button.
    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(ViewTexts::text(accept, lang), QDialogButtonBox::AcceptRole);
    buttons->addButton(ViewTexts::text(Text::Cancel, lang), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

QWidget *dialogParent()
{
    // activeWindow is null when no window of the application is active; the dialogs then open
    // without a parent.
    return QApplication::activeWindow();
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Plain text shows page words such as "<b>" literally, and word wrap keeps long realms and
    // messages within the dialog's width.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

// A message box whose text is never read as markup; buttons are added by the caller.
std::unique_ptr<QMessageBox> plainBox(QMessageBox::Icon icon, const QString &title,
                                      const QString &text)
{
    // The text is set only after the format is fixed, so it is never detected as rich text.
    auto box = std::make_unique<QMessageBox>(icon, title, QString(), QMessageBox::NoButton,
                                             dialogParent());
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    return box;
}

// A file dialog filter from the page's accepted types: "image/*", ".pdf", "text/plain".
QStringList nameFilters(const QStringList &acceptedTypes)
{
    QStringList patterns;
    const QMimeDatabase mimes;
    for (const QString &type : acceptedTypes) {
        const QString t = type.trimmed();
        if (t.startsWith(QLatin1Char('.'))) {
            // ".pdf" becomes "*.pdf".
            patterns << QLatin1Char('*') + t;
        } else if (t.endsWith(QLatin1String("/*"))) {
            const QString group = t.left(t.size() - 1);
            for (const QMimeType &mime : mimes.allMimeTypes()) {
                if (mime.name().startsWith(group))
                    patterns += mime.globPatterns();
            }
        } else {
            // A name the database does not know yields no patterns and adds nothing.
            patterns += mimes.mimeTypeForName(t).globPatterns();
        }
    }
    patterns.removeDuplicates();
    if (patterns.isEmpty())
        return {};
    // The second filter, "*", still lets the user pick any file; for {".pdf"} this gives {"*.pdf",
    // "*"}, which becomes "*.pdf;;*" for the dialog.
    return {patterns.join(QLatin1Char(' ')), QStringLiteral("*")};
}

} // namespace

std::optional<Credentials> ViewDialogBoxes::askCredentials(const AuthPrompt &prompt)
{
    const int lang = language();
    QDialog dialog(dialogParent());
    dialog.setObjectName(QStringLiteral("credentialsdialog"));
    dialog.setWindowTitle(prompt.title);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(plainLabel(prompt.text, &dialog));
    // The form has no parent until addLayout takes it into the dialog's layout.
    auto *form = new QFormLayout;
    auto *user = new QLineEdit(&dialog);
    auto *password = new QLineEdit(&dialog);
    password->setEchoMode(QLineEdit::Password);
    form->addRow(ViewTexts::text(Text::UserName, lang), user);
    form->addRow(ViewTexts::text(Text::Password, lang), password);
    layout->addLayout(form);
    layout->addWidget(acceptCancelButtons(dialog, Text::SignIn, lang));
    // Cancel, Escape or closing the window all give nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The edits are read while the dialog still exists; they go with it when the function returns.
    return Credentials{user->text(), password->text()};
}

bool ViewDialogBoxes::askCertificate(const CertificatePrompt &prompt)
{
    const int lang = language();
    auto box = plainBox(QMessageBox::Warning, prompt.title, prompt.text);
    QPushButton *back =
        box->addButton(ViewTexts::text(Text::GoBack, lang), QMessageBox::RejectRole);
    QPushButton *proceed = nullptr;
    // Without an override only Go Back exists.
    if (prompt.overridable)
        proceed =
            box->addButton(ViewTexts::text(Text::ContinueThisRun, lang), QMessageBox::AcceptRole);
    // Go Back is both the default and the Escape button, so Enter and Escape both refuse.
    box->setDefaultButton(back);
    box->setEscapeButton(back);
    box->exec();
    // With no Continue button the result is false whatever was clicked.
    return proceed && box->clickedButton() == proceed;
}

bool ViewDialogBoxes::askExternalProgram(const ExternalProgramPrompt &prompt)
{
    const int lang = language();
    auto box = plainBox(QMessageBox::Question, prompt.title, prompt.text);
    QPushButton *open =
        box->addButton(ViewTexts::text(Text::OpenProgram, lang), QMessageBox::AcceptRole);
    QPushButton *keep =
        box->addButton(ViewTexts::text(Text::DoNotOpen, lang), QMessageBox::RejectRole);
    // Do Not Open answers Enter and Escape, so only a click on Open gives true.
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    box->exec();
    return box->clickedButton() == open;
}

bool ViewDialogBoxes::askPermission(const PermissionPrompt &prompt)
{
    const int lang = language();
    auto box = plainBox(QMessageBox::Question, prompt.title, prompt.text);
    QPushButton *allow =
        box->addButton(ViewTexts::text(Text::Allow, lang), QMessageBox::AcceptRole);
    QPushButton *deny = box->addButton(ViewTexts::text(Text::Deny, lang), QMessageBox::RejectRole);
    // Deny is the default and the Escape button; anything but Allow returns false.
    box->setDefaultButton(deny);
    box->setEscapeButton(deny);
    box->exec();
    return box->clickedButton() == allow;
}

void ViewDialogBoxes::scriptAlert(const ScriptPrompt &prompt)
{
    auto box = plainBox(QMessageBox::Information, prompt.title, prompt.message);
    // The single button only closes the box; nothing is returned.
    box->addButton(ViewTexts::text(Text::Ok, language()), QMessageBox::AcceptRole);
    box->exec();
}

bool ViewDialogBoxes::scriptConfirm(const ScriptPrompt &prompt)
{
    const int lang = language();
    auto box = plainBox(QMessageBox::Question, prompt.title, prompt.message);
    QPushButton *ok = box->addButton(ViewTexts::text(Text::Ok, lang), QMessageBox::AcceptRole);
    QPushButton *cancel =
        box->addButton(ViewTexts::text(Text::Cancel, lang), QMessageBox::RejectRole);
    // Escape answers Cancel, so it returns false.
    box->setEscapeButton(cancel);
    box->exec();
    return box->clickedButton() == ok;
}

std::optional<QString> ViewDialogBoxes::scriptPrompt(const ScriptPrompt &prompt)
{
    const int lang = language();
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(prompt.title);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(plainLabel(prompt.message, &dialog));
    // The field starts with the page's default value.
    auto *input = new QLineEdit(prompt.defaultValue, &dialog);
    layout->addWidget(input);
    layout->addWidget(acceptCancelButtons(dialog, Text::Ok, lang));
    // A cancel gives nullopt, which stays distinct from an accepted empty text.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return input->text();
}

QStringList ViewDialogBoxes::chooseFiles(const FileChoice &choice)
{
    // With no old files value(0) is empty, and the dialog opens at its own starting folder.
    const QString start = choice.oldFiles.value(0);
    const QString filter = nameFilters(choice.acceptedTypes).join(QStringLiteral(";;"));
    switch (choice.mode) {
    case FileChoiceMode::Open: {
        const QString file =
            QFileDialog::getOpenFileName(dialogParent(), choice.title, start, filter);
        // An empty name means the user cancelled.
        return file.isEmpty() ? QStringList() : QStringList{file};
    }
    case FileChoiceMode::OpenMultiple:
        return QFileDialog::getOpenFileNames(dialogParent(), choice.title, start, filter);
    case FileChoiceMode::Folder: {
        // Folders take no filter.
        const QString folder =
            QFileDialog::getExistingDirectory(dialogParent(), choice.title, start);
        return folder.isEmpty() ? QStringList() : QStringList{folder};
    }
    case FileChoiceMode::Save: {
        const QString file =
            QFileDialog::getSaveFileName(dialogParent(), choice.title, start, filter);
        return file.isEmpty() ? QStringList() : QStringList{file};
    }
    }
    // Reached only for a mode value outside the enum.
    return {};
}

QString ViewDialogBoxes::chooseSavePath(const QString &title, const QString &proposedPath)
{
    // The dialog asks before replacing an existing file.
    return QFileDialog::getSaveFileName(dialogParent(), title, proposedPath);
}
