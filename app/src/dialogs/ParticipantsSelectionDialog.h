#pragma once
// The participant picker of the output tables: a searchable, filterable table of the meeting's participants.
// Confirm finishes with the chosen user id; Cancel and closing finish with 0; "Clear Current Assignment"
// asks the opener to clear its output, then closes.

#include <QDialog>
#include <QPointer>

class Announcer;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class ParticipantsListedColumns;
class ParticipantsSortFilterProxyModel;

class ParticipantsSelectionDialog : public QDialog {
    Q_OBJECT
public:
    // How long the list's changes pause before what it shows is said.
    static constexpr int kSayShownAfterMs = 500;

    explicit ParticipantsSelectionDialog(QWidget *parent = nullptr);

    void setParticipantsModel(QStandardItemModel *model);
    QStandardItemModel *getParticipantsModel() const { return m_model; }

signals:
    void clearCurrentParticipantAssignment();

private slots:
    void on_search_lineEdit_textChanged(const QString &text);
    void on_host_cb_toggled(bool checked);
    void on_cohost_cb_toggled(bool checked);
    void on_muted_cb_toggled(bool checked);
    void on_unmuted_cb_toggled(bool checked);
    void on_videoon_cb_toggled(bool checked);
    void on_videooff_cb_toggled(bool checked);
    void on_handRaised_cb_toggled(bool checked);
    void rowInsertedInModel(const QModelIndex &parent, int first, int last);
    void setParticipantIDasResult();
    void onRowCountChanged();
    void onClearCurrentParticipantAssignmentPressed();

protected:
    // Return confirms the chosen person and does nothing with nobody chosen; Escape cancels.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Opens over the table that asked, not over the middle of the window, with the keys in the search.
    void showEvent(QShowEvent *event) override;
    // Closed, it keeps whom the operator chose, and its list no current row.
    void hideEvent(QHideEvent *event) override;

private:
    // No column narrower than its header's title.
    void fitHeaders();
    // Lets go of the cells an accessibility client in this process read, before the rows change.
    void forgetReadCells();
    // Lets go of every cell of the list a screen reader was given (it reads them again as it needs).
    void letGoOfCells();
    // The chosen person's row is about to leave the model: who they are is kept, to say so once the change is done.
    void noteLeaving(int first, int last);
    // After a change of the rows: says who left when the chosen person is no longer in the meeting.
    void sayWhoLeft();
    void showLeft(const QString &text);
    // Says what the footer shows (the list's count, or how many of them a search shows) to a screen reader.
    void sayShown();
    // The footer's text for the list as it is now; and the footer written with it.
    QString countText() const;
    void showCount();
    // Says the text to a screen reader, once.
    void say(const QString &text);
    // Tells a screen reader of the list's current cell, once the list has the keys.
    void tellCurrentCell();
    // The person chosen when the picker closed, chosen again in its list when it opens (if it still shows them).
    void chooseKeptUser();
    void forgetKeptUserWhoLeft();
    // The row of the table the operator chose (current and selected); -1 when none is.
    int chosenRow() const;
    // The user id of the chosen row's person; 0 when nobody is chosen.
    int chosenUser() const;

    QStandardItemModel *m_model = nullptr;
    ParticipantsSortFilterProxyModel *m_proxy = nullptr;
    ParticipantsListedColumns *m_columns = nullptr; // the table's model: the filter model's listed columns
    QLineEdit *m_search = nullptr;
    QCheckBox *m_host = nullptr;
    QCheckBox *m_cohost = nullptr;
    QCheckBox *m_muted = nullptr;
    QCheckBox *m_unmuted = nullptr;
    QCheckBox *m_videoOn = nullptr;
    QCheckBox *m_videoOff = nullptr;
    QCheckBox *m_handRaised = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_chosenLeft = nullptr; // who of the chosen left the meeting, beside the list
    int m_leavingUser = 0;          // the chosen person, while the change that removed their row is under way
    QString m_leavingName;
    bool m_sayingWhoLeft = false; // the look at whether they left is queued
    int m_keptUser = 0;           // whom the operator had chosen when the picker closed
    bool m_checkingKeptUser = false;
    QPushButton *m_clear = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QTimer *m_sayShown = nullptr;
    QPointer<Announcer> m_said; // the announcer that said the picker's last line
    QString m_shownSaid;     // what was last said of the list since the picker opened
    bool m_searched = false;    // a search or a check box changed the list since it was last said
    bool m_countQueued = false; // the footer is written in the next event-loop turn
};
