// Checking as the user types, on the workspace's editor: HTML problems and
// misspelt words shown as gutter marks, wavy underlines, the work panel's
// list "Kontrola" and counts in the status bar. The checks of the whole page
// run on the checking thread (checking/check_worker.h); the spelling of the
// lines in view and of those just edited is read again on the user's thread
// at a pause, a bounded amount of work (checking/spelling_layer.h).
#pragma once

#include "settings_core/check_settings.h"
#include "checking/check_worker.h"
#include "checking/edit_log.h"
#include "checking/spelling_layer.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTextEdit>

#include <memory>

class QLabel;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class THTMLEdit;
class TLineGutter;
class TSpeller;

class TCheckView : public QObject
{
    Q_OBJECT

public:
    TCheckView(THTMLEdit *editor, TLineGutter *gutter, QObject *parent);
    ~TCheckView() override;

    // The settings of config.ini; a change checks the page again.
    void Apply(const TCheckSettings &settings);
    const TCheckSettings &Settings() const { return m_settings; }

    // The work panel's page "Kontrola" and the status bar's counts, made
    // (unplaced) by CreateList and CreateCounts; null before.
    QTreeWidget *List = nullptr;
    QLabel *Counts = nullptr;
    // The list's rows go to their problem's place on a double-click.
    QTreeWidget *CreateList();
    QLabel *CreateCounts(QWidget *parent);

    // Checks the shown page now (a pause in typing, an open, a switch).
    void CheckNow();
    // Reads the spelling of the lines in view and of those edited since the
    // last time, on this thread, at once (a pause in typing, a scroll).
    void CheckShownPart();
    // How often that ran and what it cost (for the benchmark).
    // Times on the clock and of this thread's processor time (which a
    // busy machine does not stretch).
    struct TPartStats {
        int Runs = 0;
        qint64 LastMicroseconds = 0;
        qint64 MaxMicroseconds = 0;
        qint64 MaxCpuMicroseconds = 0;
        // Taking in a result of the whole page, the slowest so far.
        qint64 ResultMaxMicroseconds = 0;
        qint64 ResultMaxCpuMicroseconds = 0;
    };
    const TPartStats &PartStats() const { return m_partStats; }
    // Whether what is shown comes from the newest text: no pause pending,
    // no check waiting, running or on its way back.
    bool UpToDate() const;
    // Whether the checking thread has a check of the page waiting or running.
    bool CheckRunning() const { return m_worker->Busy(); }
    // Holds checks of the whole page before they run (TCheckWorker::HoldJobs).
    void HoldPageChecks(bool hold) { m_worker->HoldJobs(hold); }
    // Pages longer than this many characters are not checked as a whole
    // (Tidy over a page of hundreds of megabytes takes minutes and
    // gigabytes); the status bar says so.
    static constexpr qsizetype kLargestCheckedPage = 64 * 1024 * 1024;
    void SetLargestCheckedPage(qsizetype characters) { m_largestCheckedPage = characters; }
    bool PageTooLargeToCheck() const { return m_tooLarge; }
    TSpeller *Speller() const { return m_speller; }

    // What is shown, in the text as it is now (for the menu and the tests).
    struct TShown {
        int Position;
        int Length;
        int Index; // into Problems() or Misspellings()
    };
    const QList<THtmlProblem> &Problems() const { return m_problems; }
    const QList<TMisspelling> &Misspellings() const { return m_misspellings; }
    // The misspelling at a position of the editor's document, or -1; an
    // index from Misspellings().size() on is one read on the user's thread.
    int MisspellingAt(int position) const;
    // The context menu's commands.
    void ReplaceMisspelling(int index, const QString &replacement);
    void AddToDictionary(int index);
    void IgnoreWord(int index);
    // The list's double-click: the caret to the problem's place.
    void GoToProblem(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void TextEdited(int position, int removed, int added);
    void Finished(const TCheckResult &result);
    void Clear();
    void FillList();
    void FillMoreRows();
    void ShowCounts();
    // Underlines and gutter marks for the part of the page in view.
    void RefreshVisible();
    void RepaintChangedGutterLines();
    void RefreshGutterLines() const;
    int GutterMark(int line, QString *message) const;
    void DropWord(const QString &word);
    bool ShowSpellingMenu(const QPoint &viewportPos, const QPoint &globalPos);
    int MappedProblemPosition(int index) const;
    // The misspelling of MisspellingAt's index and where it is now (-1 where
    // an edit touched it).
    const TMisspelling *ShownMisspelling(int index, int *at) const;
    // The characters in view, in order: each line shown whole where it is
    // short, of a long line only the columns shown (a page of one line of
    // megabytes would otherwise count whole at every refresh).
    QList<QPair<int, int>> ViewSpans() const;
    QList<QPair<int, int>> DocumentViewSpans() const;
    // Where reading the page can start over at or before position, in the text
    // as it is now; false where none is near enough.
    bool ResumeBefore(int position, TSpellResume *resume) const;
    void NoteEdited(int position, int removed, int added);
    bool SpellingCurrent() const;

    THTMLEdit *m_editor;
    // The editor's viewport, whose events are filtered: compared by address,
    // as it sends events while the editor around it is being destroyed.
    const QObject *m_viewport = nullptr;
    QPointer<TLineGutter> m_gutter;
    TCheckSettings m_settings;
    TSpeller *m_speller; // the process's one, see SharedSpeller
    std::unique_ptr<TTidyTranslations> m_translations;
    std::unique_ptr<TCheckWorker> m_worker;
    QTimer *m_pause = nullptr;
    int m_pauseMs = 500; // longer for a page whose check takes longer

    QList<THtmlProblem> m_problems;       // sorted by position
    QList<THtmlProblem> m_listed;         // the rows of the list, some still to add
    qsizetype m_listedCount = -1;         // the problems they were taken from
    qsizetype m_listFilled = 0;
    bool m_fillPending = false;
    QList<TMisspelling> m_misspellings;   // sorted by position
    TEditLog m_sinceShown; // edits since the text the shown results came from
    TEditLog m_sinceJob;   // edits since the newest job's text
    quint64 m_shownGeneration = 0;
    bool m_pageChecked = false; // the shown document is a page the checks apply to
    qsizetype m_largestCheckedPage = kLargestCheckedPage;
    bool m_tooLarge = false;    // the shown page is longer than that

    // The spelling read on this thread, ahead of the thread's result.
    TSpellingLayer m_layer;
    QList<TSpellResume> m_resumes;     // of the shown result, in its text
    QList<QPair<int, int>> m_edited;   // spans edited since the layer was read
    quint64 m_version = 0;             // counts the edits of the document
    quint64 m_jobVersion = 0;          // m_version when the newest job was made
    QTimer *m_partPause = nullptr;
    TPartStats m_partStats;

    QList<TShown> m_visibleMisspellings;
    mutable bool m_linesDirty = true;
    mutable QHash<int, QPair<int, QString>> m_lineMarks; // line from 1 -> (level, messages)
    // The gutter marks last painted for the lines in view, so a new result
    // repaints only the lines whose marks changed.
    QHash<int, QPair<int, QString>> m_paintedMarks;
};
