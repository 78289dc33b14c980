// The program's own file formats for the tests that read and write them:
// each format's reader, the value read as text, and its writer.
#pragma once

#include "assistant/code_vocabulary.h"
#include "colours/palette_file.h"
#include "documents/history.h"
#include "documents/project_file.h"
#include "io/codec.h"
#include "io/read_result.h"
#include "preview/browser_list.h"
#include "settings_core/ini_file.h"
#include "settings_core/program_shortcuts.h"
#include "settings_core/shortcut_file.h"
#include "templates_core/template_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace FileFormats {

using namespace Qt::StringLiterals;

// The value read as text, or the failure; and the writer's bytes for it.
struct TOutcome {
    // The text the case compares: the dump on success, or the failure's line and message, one
    // entry per line, with a final newline and the case's folder written {dir} so the text does
    // not depend on where the folder lies.
    QString text;
    bool ok = false;
    // Holds its own copy of the value read, so it can be called after the read result is gone.
    std::function<QByteArray(const QString &path)> write; // only when ok
};

// Reads a whole file. A file that cannot be opened ends the run through qFatal, so a caller never
// gets an error value back.
inline QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// Creates any missing parent folders first, so a path such as dir/sub/stránka.htm can be written.
// A failed open or a short write ends the run.
inline void WriteAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// "ok" and the dump, or the failure with its line and message; the folder
// of the case's files is written {dir}.
template <typename T>
inline TOutcome Outcome(const TReadResult<T> &read, const QString &dir, const std::function<QStringList(const T &)> &dump,
                 std::function<QByteArray(const QString &, const T &)> write)
{
    TOutcome o;
    o.ok = read.ok();
    QStringList lines;
    if (read.ok()) {
        lines << u"ok"_s << dump(read.value());
        // The value is copied into the lambda because the returned writer must outlive the read
        // result it came from.
        const T value = read.value();
        o.write = [value, write](const QString &path) { return write(path, value); };
    } else {
        lines << u"failure line %1"_s.arg(read.line()) << read.message();
    }
    // Example: the dump lines a and b give "ok\na\nb\n". Every occurrence of dir becomes {dir},
    // including inside failure messages.
    o.text = lines.join(u'\n').replace(dir, u"{dir}"_s) + u'\n';
    return o;
}

// Gives the names the template dump prints. A value outside the five enumerators falls out of the
// switch and yields an empty string.
inline QString EncodingName(Codec::TextEncoding e)
{
    switch (e) {
    case Codec::TextEncoding::Windows1250: return u"windows-1250"_s;
    case Codec::TextEncoding::Utf8: return u"utf-8"_s;
    case Codec::TextEncoding::Utf8Bom: return u"utf-8 with mark"_s;
    case Codec::TextEncoding::Utf16Le: return u"utf-16le"_s;
    case Codec::TextEncoding::Utf16Be: return u"utf-16be"_s;
    }
    return {};
}

// A format's run reads the file at path, with dir the folder of the case's files, and returns the
// outcome together with its writer.
struct TFormat {
    QString fileName; // the name the file has in use
    std::function<TOutcome(const QString &path, const QString &dir)> run;
};

inline const QHash<QString, TFormat> &Formats()
{
    // A function-local static, built on the first call and shared by every later call, keyed by
    // the format's name.
    static const QHash<QString, TFormat> formats{
        {u"history"_s,
         {u"history.dat"_s,
          [](const QString &path, const QString &dir) {
              return Outcome<Thistorie>(
                  Thistorie::Read(path), dir,
                  [](const Thistorie &h) {
                      QStringList l{u"projects %1"_s.arg(h.ProjectCount)};
                      // Projects are read from Items[1] to Items[ProjectCount].
                      for (int i = 1; i <= h.ProjectCount; ++i)
                          l << h.Items[i];
                      l << u"files %1"_s.arg(h.FileCount);
                      // Files are read from index 5 onward whatever the project count; with
                      // FileCount 3 this prints Items[5] to Items[7].
                      for (int i = 5; i <= 4 + h.FileCount; ++i)
                          l << h.Items[i];
                      return l;
                  },
                  [](const QString &p, const Thistorie &h) {
                      // Save writes the file, and its bytes are read back so the case can compare
                      // them.
                      h.Save(p);
                      return ReadAll(p);
                  });
          }}},
        {u"project"_s,
         {u"site.vpq"_s,
          [](const QString &path, const QString &dir) {
              // The documents a project names must exist.
              WriteAll(dir + u"/index.htm"_s, "x");
              // WriteAll creates the sub folder, so the document with a non-ASCII name in a
              // subfolder exists before the project is read.
              WriteAll(dir + u"/sub/stránka.htm"_s, "x");
              return Outcome<TProjectFile>(
                  ProjectFile::Read(path), dir,
                  [](const TProjectFile &p) {
                      // A "documents" heading, the document entries, then a "notes" heading and
                      // the note lines.
                      return QStringList{u"documents"_s} + p.documents + QStringList{u"notes"_s} + p.notes;
                  },
                  [](const QString &p, const TProjectFile &project) {
                      ProjectFile::Write(p, project);
                      return ReadAll(p);
                  });
          }}},
        {u"browsers"_s,
         {u"browsers.dat"_s,
          [](const QString &path, const QString &dir) {
              return Outcome<QList<TBrowser>>(
                  BrowserList::Read(path), dir,
                  [](const QList<TBrowser> &list) {
                      QStringList l;
                      for (const TBrowser &b : list)
                          l << b.name + u" | "_s + b.path;
                      return l;
                  },
                  [](const QString &p, const QList<TBrowser> &list) {
                      BrowserList::Write(p, list);
                      return ReadAll(p);
                  });
          }}},
        {u"zastupci"_s,
         {u"zastupci.dat"_s,
          [](const QString &path, const QString &dir) {
              return Outcome<QStringList>(
                  ProgramShortcuts::Read(path), dir, [](const QStringList &lines) { return lines; },
                  [path](const QString &p, const QStringList &lines) {
                      // The writer rewrites the file it read, one button changed: here
                      // button 1 keeps its program.
                      if (QFileInfo::exists(path))
                          QFile::copy(path, p);
                      // Assignment(lines, 1) takes button 1's entry from the lines read, and
                      // Assign writes it back into the copy at p. The result therefore shows
                      // exactly what the writer changes when nothing is meant to change.
                      ProgramShortcuts::Assign(p, 1, ProgramShortcuts::Assignment(lines, 1));
                      return ReadAll(p);
                  });
          }}},
        {u"zkratky"_s,
         {u"zkratky.dat"_s,
          [](const QString &path, const QString &dir) {
              return Outcome<QStringList>(
                  Shortcuts::Read(path), dir,
                  [](const QStringList &lines) {
                      QStringList l;
                      // Line k belongs to the k-th entry of Functions(). An empty line has no
                      // shortcut and is left out of the dump.
                      for (qsizetype k = 0; k < lines.size(); ++k) {
                          if (!lines[k].isEmpty())
                              l << Shortcuts::Functions()[k].label + u": "_s + lines[k];
                      }
                      return l;
                  },
                  [](const QString &p, const QStringList &lines) {
                      Shortcuts::Write(p, lines);
                      return ReadAll(p);
                  });
          }}},
        {u"palette"_s,
         {u"paleta.vpq"_s,
          [](const QString &path, const QString &dir) {
              return Outcome<TPalette>(
                  PaletteFile::Read(path), dir,
                  [](const TPalette &p) {
                      // Count is what the file declares and Colours.size() is how many colours
                      // were read, so a short file shows the two differing.
                      QStringList l{u"count %1, %2 present"_s.arg(p.Count).arg(p.Colours.size())};
                      for (TColor c : p.Colours)
                          l << u"%1 %2 %3"_s.arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
                      return l;
                  },
                  [](const QString &p, const TPalette &palette) {
                      // The palette editor saves every colour the count promises.
                      PaletteFile::Write(p, palette.AllColours());
                      return ReadAll(p);
                  });
          }}},
        {u"template"_s,
         {u"Sablona1.vtq"_s,
          [](const QString &path, const QString &dir) {
              return Outcome<TTemplate>(
                  TemplateFile::Read(path), dir,
                  [](const TTemplate &t) {
                      // The description, the encoding's name, a "page" heading, then the page's
                      // lines.
                      return QStringList{u"description "_s + t.Description, u"encoding "_s + EncodingName(t.Encoding),
                                         u"page"_s}
                             + t.Page;
                  },
                  [](const QString &p, const TTemplate &t) {
                      TemplateFile::Write(p, t.Description, t.Page, t.Encoding);
                      return ReadAll(p);
                  });
          }}},
        {u"ini"_s,
         {u"config.ini"_s,
          [](const QString &path, const QString &dir) {
              return Outcome<TIniFile>(
                  TIniFile::Read(path), dir,
                  [](const TIniFile &ini) {
                      // The file's lines, then two lookups. The default "-" shows when a section
                      // or key is absent.
                      return ini.Lines()
                             + QStringList{u"Editor/Tabsize = "_s + ini.ReadString(u"Editor"_s, u"Tabsize"_s, u"-"_s),
                                           u"Adresare/Projekty = "_s
                                               + ini.ReadString(u"Adresare"_s, u"Projekty"_s, u"-"_s)};
                  },
                  [](const QString &p, const TIniFile &ini) {
                      ini.Save(p);
                      return ReadAll(p);
                  });
          }}},
        {u"vocabulary"_s,
         {u"tags.vcq"_s,
          [](const QString &path, const QString &dir) {
              return Outcome<QStringList>(
                  TCodeVocabulary::ReadFile(path), dir,
                  [](const QStringList &lines) {
                      // The lines read are parsed into entries, and each entry is printed as "word
                      // | kind".
                      TCodeVocabulary v;
                      v.SetLines(lines);
                      QStringList l;
                      for (const TCodeVocabulary::TEntry &e : v.Entries())
                          l << e.Record.Word + u" | "_s + e.Record.Kind;
                      return l;
                  },
                  [](const QString &p, const QStringList &lines) {
                      // The writer saves the raw lines, not the parsed entries.
                      TCodeVocabulary::SaveVocabulary(p, lines);
                      return ReadAll(p);
                  });
          }}},
    };
    return formats;
}

} // namespace FileFormats
