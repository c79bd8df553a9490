#pragma once
// The room selector: a searchable check list of the account's rooms with a tag filter and a limit of 20 selected
// rooms. "Add Rooms" reports the checked room ids; unchecking a paired room asks for confirmation first. The dialog
// pairs and unpairs nothing itself.

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QVBoxLayout;

class RoomSelectionDialog : public QDialog {
    Q_OBJECT
public:
    RoomSelectionDialog(QStandardItemModel &roomModel, QStandardItemModel &tagModel, const QString &selectedTagId,
                        QWidget *parent);

    void setKRSelection(QList<QString> roomIds);
    bool roomMatchesFilter(QCheckBox *box, const QString &searchText, const QString &tagId) const;

    QStringList pairedRoomIds;

signals:
    void sig_selectionChanged(QList<QString> roomIds, bool confirmed);
    void roomTagChanged(const QString &tagId);

public slots:
    void sl_search(QString text);
    void sl_updateSelectionCount(int state);
    void sl_apply();
    void sl_cancel();
    void onTagFilterChanged(const QString &tagText);
    void onFiltersChanged(const QString &searchText, const QString &tagText);

private:
    static constexpr int kMaxSelectedRooms = 20;

    // The most rooms the operator can select: the limit, or every room when there are fewer.
    int selectionLimit() const;
    void updateCountLabel();

    QStandardItemModel *m_tagModel = nullptr;
    QList<QCheckBox *> m_boxes;
    QMap<QString, QCheckBox *> m_rooms;
    int m_selectedCount = 0;
    QLineEdit *m_search = nullptr;
    QComboBox *m_tags = nullptr;
    QLabel *m_available = nullptr;
    QLabel *m_count = nullptr;
};
