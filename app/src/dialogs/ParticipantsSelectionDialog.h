#pragma once
// The participant picker of the output tables: a searchable, filterable table of the meeting's participants.
// Confirm finishes with the chosen user id; Cancel and closing finish with 0; "Clear Current Assignment"
// asks the opener to clear its output, then closes.

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QAbstractItemModel;
class QTableView;
class ListedColumns;
class ParticipantsSortFilterProxyModel;

class ParticipantsSelectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ParticipantsSelectionDialog(QWidget *parent = nullptr);

    void setParticipantsModel(QAbstractItemModel *model);
    QAbstractItemModel *getParticipantsModel() const { return m_model; }

    // For tests and the room page's checks.
    ParticipantsSortFilterProxyModel *proxyModel() const { return m_proxy; }
    QTableView *tableView() const { return m_table; }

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
    // Opens over the table that asked, not over the middle of the window.
    void showEvent(QShowEvent *event) override;

private:
    void applySearch();
    // Lets go of the cells an accessibility client read, before people join or leave.
    void forgetReadCells();
    // Says so when the search and the check boxes leave nobody of a meeting that has people.
    void showNoMatch();
    // Lists `model` (none: nothing) in the table.
    void listModel(QAbstractItemModel *model);
    // The row of the table's model (the search's) the operator chose; -1 when none is.
    int chosenRow() const;
    // The user id on that row of the search's model; 0 when it holds none.
    int userAt(int proxyRow) const;
    // The chosen person follows the operator's choice, by user id, not by row.
    void rememberChosen();
    void chooseAgain();
    // Says what the search and the check boxes hide.
    void showFilterSummary();
    // The chosen person leaves the meeting (their row goes from the model): nobody is chosen then, rather than
    // whoever the next row holds, and the picker says who left.
    void noteLeaving(int first, int last);
    void afterLeaving();
    // A whole list removes every row and writes each listed person's row again: the chosen person is awaited, chosen
    // again as soon as their row is back, and taken as gone (nobody chosen, the picker says who left) only when the
    // list was written without them.
    void awaitChosen(int first, int last);
    void settleAwaited();
    // Whether any of the model's rows from `first` to `last` holds this user id.
    bool holdsUser(int first, int last, int userId) const;

    QAbstractItemModel *m_model = nullptr;
    ParticipantsSortFilterProxyModel *m_proxy = nullptr;
    ListedColumns *m_columns = nullptr;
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
    QLabel *m_noMatch = nullptr;
    QLabel *m_filterSummary = nullptr;
    QLabel *m_chosenLeft = nullptr;
    int m_chosenUser = 0;
    bool m_choosingAgain = false;
    QString m_leavingName; // the chosen person, while their row is being removed
    int m_awaitedUser = 0; // the chosen person, while the rows are written again without them yet
    QString m_awaitedName;
    bool m_settling = false; // a look at whether the awaited person came back is on its way
    QPushButton *m_clear = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
