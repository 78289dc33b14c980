// The work panel's page "Hledání": the hits of a search in files, grouped by
// file as they arrive, with the progress, "Zastavit", and in replace mode the
// ticks that choose which matches are replaced.
#pragma once

#include "search/file_search.h"

#include <QMap>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class TSearchResultsPage : public QWidget
{
    Q_OBJECT

public:
    explicit TSearchResultsPage(QWidget *parent = nullptr);

    QLabel *Summary = nullptr;
    QTreeWidget *Results = nullptr;
    QProgressBar *Progress = nullptr;
    QPushButton *StopButton = nullptr;    // "Zastavit"
    QPushButton *ReplaceButton = nullptr; // "Nahradit označené"

    // A new search: the list emptied; paths below baseFolder are shown relative to it.
    void Begin(const QString &caption, bool replaceMode, const QString &baseFolder);
    void AddFile(const TFileHits &file);
    void SetProgress(int done, int total);
    void Finish(const QString &summary);
    // After the replacement: the list no longer matches the files.
    void Retire(const QString &summary);

    bool ReplaceMode() const { return m_replace; }
    // Files in list order, each with the ticks of its hits.
    struct TChosen {
        TFileHits file;
        QList<bool> ticked;
    };
    QList<TChosen> Chosen() const;
    // The file item and the hit item of a file's k-th hit (tests).
    QTreeWidgetItem *FileItem(const QString &path) const;

signals:
    void HitActivated(const QString &path, const TLineHit &hit);
    void StopRequested();
    void ReplaceRequested();

private:
    void Activated(QTreeWidgetItem *item);
    // Puts the files that arrived since the last time into the list.
    void Flush();
    QTreeWidgetItem *FileItemFor(const TFileHits &file) const;
    QList<TFileHits> m_pending;
    QTimer *m_flushTimer = nullptr;
    bool m_replace = false;
    QString m_base;
    QMap<QString, TFileHits> m_files;
};
