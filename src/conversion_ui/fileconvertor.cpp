/*
 * A file converter window whose input list is held as the lines of the read-only Memo2. Each line
 * is a path behind a "Unicode - " or "Ascii   - " prefix, or the list is the single placeholder
 * "Žádné" when empty. The output folder is simply Edit1's text. When the program shows the window,
 * the folder is read from the configuration, and the home folder is used, with a message, if it is
 * not an existing folder. "Konvertovat" writes each input under the same file name in the output
 * folder and empties the list once every file has gone through. Every way of closing the window
 * saves the folder.
 */
#include "conversion_ui/fileconvertor.h"

#include "shell/dialogs.h"
#include "conversion/file_conversion.h"
#include "io/gp_text_file.h"
#include "documents_ui/document_commands.h"
#include "settings/load_config.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Ends with a slash, like the folders that SpeedButton1Click sets.
QString HomeFolder()
{
    return QDir::homePath() + u'/';
}

QPushButton *MakeButton(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    // With auto-default off, no button becomes the dialog's default just because it has focus.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFFileConvertor::TFFileConvertor(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FFileConvertor"));
    setWindowTitle(QStringLiteral("Kovertor Souborů")); // the program's own spelling, kept as users know it
    setAccessibleName(windowTitle());
    // The window cannot be resized; the layouts below share out this fixed area.
    setFixedSize(493, 437);

    auto *outer = new QVBoxLayout(this);

    GroupBox1 = new QGroupBox(QStringLiteral("Info"), this);
    auto *info = new QVBoxLayout(GroupBox1);
    // A rich edit, because the two lines are centred.
    Memo1 = new QTextEdit(GroupBox1);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setAccessibleName(GroupBox1->title());
    QFont small = Memo1->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    Memo1->setFont(small);
    Memo1->setPlainText(QStringLiteral("Tento nástroj vám umožňuje konvertovat vaše webové i jiné soubory do formátu\n"
                                       "Unicode. Tím se vyhnete problémům se znakovými sadami."));
    // Plain text carries no formatting, so each block is centred after the text is set.
    for (QTextBlock b = Memo1->document()->begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        QTextBlockFormat f = b.blockFormat();
        f.setAlignment(Qt::AlignHCenter);
        c.setBlockFormat(f);
    }
    // The box is three lines tall plus a margin; longer text scrolls.
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 3 + 12);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    info->addWidget(Memo1);
    outer->addWidget(GroupBox1);

    BuildConverterGroup(outer);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    Button5 = MakeButton(QStringLiteral("Zpět"), this);
    bottom->addWidget(Button5);
    outer->addLayout(bottom);

    connect(Button1, &QPushButton::clicked, this, &TFFileConvertor::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFFileConvertor::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFFileConvertor::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFFileConvertor::Button4Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFFileConvertor::SpeedButton1Click);
    // "Zpět" rejects the dialog, and done still saves the folder on that path.
    connect(Button5, &QPushButton::clicked, this, &QDialog::reject);
}

// The input list with its buttons, "Konvertovat" and the output folder.
void TFFileConvertor::BuildConverterGroup(QVBoxLayout *outer)
{
    GroupBox2 = new QGroupBox(QStringLiteral("Konvertor"), this);
    auto *grid = new QGridLayout(GroupBox2);
    Label1 = new QLabel(QStringLiteral("Vstupní Soubory"), GroupBox2);
    grid->addWidget(Label1, 0, 0, 1, 2);
    Memo2 = new QPlainTextEdit(GroupBox2);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    Memo2->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2->setAccessibleName(Label1->text());
    Label1->setBuddy(Memo2);
    // The list starts with the placeholder line.
    Memo2->setPlainText(FileConversion::NoFilesLine());
    grid->addWidget(Memo2, 1, 0, 4, 1);
    Button1 = MakeButton(QStringLiteral("Přidat..."), GroupBox2);
    Button2 = MakeButton(QStringLiteral("Odebrat"), GroupBox2);
    Button3 = MakeButton(QStringLiteral("Vymazat Vše"), GroupBox2);
    grid->addWidget(Button1, 1, 1);
    grid->addWidget(Button2, 2, 1);
    grid->addWidget(Button3, 3, 1);
    Button4 = MakeButton(QStringLiteral("Konvertovat"), GroupBox2);
    Button4->setMinimumHeight(48);
    QFont big = Button4->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    Button4->setFont(big);
    grid->addWidget(Button4, 5, 0, 1, 2);
    Label2 = new QLabel(QStringLiteral("Výstupní Adresář"), GroupBox2);
    grid->addWidget(Label2, 6, 0, 1, 2);
    auto *folderRow = new QHBoxLayout;
    Edit1 = new QLineEdit(GroupBox2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(Label2->text());
    Label2->setBuddy(Edit1);
    folderRow->addWidget(Edit1, 1);
    SpeedButton1 = MakeButton(QStringLiteral("..."), GroupBox2);
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    SpeedButton1->setText(QString());
    SpeedButton1->setAccessibleName(QStringLiteral("Vybrat výstupní adresář"));
    SpeedButton1->setToolTip(SpeedButton1->accessibleName());
    folderRow->addWidget(SpeedButton1);
    grid->addLayout(folderRow, 7, 0, 1, 2);
    // Row 4 is the last row the list spans, so stretching it hands the list the spare height.
    grid->setRowStretch(4, 1);
    outer->addWidget(GroupBox2, 1);
}

QString TFFileConvertor::OutputDir() const
{
    return Edit1->text();
}

QStringList TFFileConvertor::Lines() const
{
    // An empty document splits into one empty string, which is cleared so it counts as no lines;
    // the placeholder line is returned like any other line.
    QStringList lines = Memo2->toPlainText().split(u'\n');
    if (lines.size() == 1 && lines.first().isEmpty())
        lines.clear();
    return lines;
}

void TFFileConvertor::SetLines(const QStringList &lines)
{
    Memo2->setPlainText(lines.join(u'\n'));
}

bool TFFileConvertor::OutputDirExists() const
{
    return !Edit1->text().isEmpty() && QFileInfo(Edit1->text()).isDir();
}

void TFFileConvertor::FallBackToHome()
{
    Edit1->setText(HomeFolder());
    Dialogs().Information(QStringLiteral("Nastavený adresář neexistuje!"));
}

void TFFileConvertor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events sent by the window system, such as on restoring from minimised, are spontaneous;
    // the folder is re-read only when the program itself shows the window.
    if (!event->spontaneous())
        FormShow();
}

void TFFileConvertor::FormShow()
{
    Edit1->setText(ReadConverterOutput());
    if (!OutputDirExists())
        FallBackToHome();
}

void TFFileConvertor::Button1Click()
{
    TFileRequest r;
    r.title = QStringLiteral("Otevřít Soubor");
    r.filter = FileFilter;
    r.multiSelect = true;
    QStringList lines = Lines();
    for (const QString &path : Dialogs().GetOpenFileNames(r)) {
        bool listed = false;
        // A chosen path already in the list, compared without its prefix, is skipped, so adding a
        // file twice still leaves one line.
        for (const QString &line : std::as_const(lines))
            listed = listed || (line != FileConversion::NoFilesLine()
                                && FileConversion::PathOfListLine(line) == path);
        if (listed)
            continue;
        bool unicode = false;
        try {
            unicode = FileConversion::IsUnicodeFile(path);
        } catch (const EGpHugeFile &) {
            Dialogs().Information(QStringLiteral("Soubor ") + path + QStringLiteral(" nelze přečíst."));
            continue;
        }
        lines << FileConversion::ListLine(path, unicode);
    }
    // ["Žádné"] plus two added files becomes ["Žádné", A, B], and dropping the first line leaves
    // [A, B]; when nothing is added, the placeholder stays.
    if (lines.size() > 1 && lines.first() == FileConversion::NoFilesLine())
        lines.removeFirst();
    if (lines.isEmpty())
        lines << FileConversion::NoFilesLine();
    SetLines(lines);
}

void TFFileConvertor::Button2Click()
{
    QStringList lines = Lines();
    // Removes the line holding the text cursor; the placeholder is never removed, and a list left
    // empty gets it back.
    const int row = Memo2->textCursor().blockNumber();
    if (row >= 0 && row < lines.size() && lines.at(row) != FileConversion::NoFilesLine())
        lines.removeAt(row);
    if (lines.isEmpty())
        lines << FileConversion::NoFilesLine();
    SetLines(lines);
}

void TFFileConvertor::Button3Click()
{
    SetLines({FileConversion::NoFilesLine()});
}

void TFFileConvertor::SpeedButton1Click()
{
    TFileRequest r;
    r.title = QStringLiteral("Výstupní Adresář");
    r.filter = QStringLiteral("Všechny soubory(*.*)|*.*");
    r.initialDir = OutputDir();
    // A file dialog picks the folder: the suggested name need not exist, and only the folder of
    // the chosen path is kept.
    r.fileName = QStringLiteral("none.txt");
    r.mustExist = false;
    const QStringList chosen = Dialogs().GetOpenFileNames(r);
    if (chosen.isEmpty())
        return;
    QString folder = QFileInfo(chosen.first()).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    Edit1->setText(folder);
    if (!OutputDirExists())
        FallBackToHome();
}

void TFFileConvertor::Button4Click()
{
    // A missing folder is replaced by the home folder, with a message, and the conversion then
    // writes there.
    if (!OutputDirExists())
        FallBackToHome();
    QStringList lines = Lines();
    if (lines.isEmpty() || lines.first() == FileConversion::NoFilesLine()) {
        Dialogs().Information(QStringLiteral("Nejsou vybrány žádné soubory!"));
        return;
    }
    // An error stops the run; the list is put back as it was, so the user can
    // correct the cause and convert again.
    const QStringList original = lines;
    try {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString input = FileConversion::PathOfListLine(lines.at(i));
            // Each line is cut to its bare path and the list redrawn before that file is
            // converted. After the second of three files, the first two lines are bare paths.
            lines[i] = input;
            SetLines(lines);
            // Blank lines carry no path and are passed over.
            if (input.isEmpty())
                continue;
            const QString target = FileConversion::TargetPath(OutputDir(), input);
            // Writing over the input is refused for that file only, with a message; the run goes
            // on with the next file.
            if (FileConversion::SameFile(input, target)) {
                Dialogs().Information(QStringLiteral("Nelze zapisovat i číst do jednoho souboru - "
                                                     "Zvolte prosím jiný výstupní adresář"));
                continue;
            }
            FileConversion::ConvertFile(input, target);
        }
    } catch (...) {
        SetLines(original);
        throw;
    }
    // The list is cleared only after every file has gone through.
    SetLines({FileConversion::NoFilesLine()});
}

void TFFileConvertor::SaveOutputDir()
{
    // A failure to write the configuration is reported here rather than thrown, so the window
    // still closes.
    try {
        WriteConverterOutput(OutputDir());
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Výstupní adresář se nepodařilo uložit."), e);
    }
}

// Accepting, "Zpět", Escape and the close button all end here, so the folder is saved on every way
// out.
void TFFileConvertor::done(int result)
{
    SaveOutputDir();
    QDialog::done(result);
}
