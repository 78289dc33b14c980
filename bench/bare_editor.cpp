// The end-to-end benchmark's baseline: a bare QPlainTextEdit on one page, with
// the program editor's font and line wrapping, nothing else. Usage:
// vellomy_bare_editor PAGE
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStringDecoder>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: vellomy_bare_editor PAGE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray bytes = f.readAll();
    // The benchmark's pages are UTF-8 or Windows-1250; a UTF-8 reading that
    // fails means the latter (Qt has no table of its own for it, and the
    // characters that differ do not change the layout's cost).
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    QPlainTextEdit edit;
    QFont font = edit.font();
    font.setFamily(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10);
    edit.setFont(font);
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.setPlainText(text);
    edit.setWindowTitle(QStringLiteral("bare - ") + QFileInfo(path).fileName());
    edit.resize(1240, 960);
    edit.show();
    return app.exec();
}
