#pragma once
// The room selector: one check box per room of the account, a search field and a tag filter.
// Applying reports the checked room ids; unchecking a paired room asks for confirmation first.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;

class RoomSelectionDialog : public QDialog {
    Q_OBJECT
public:
    RoomSelectionDialog(QStandardItemModel *roomModel, QStandardItemModel *tagModel, const QString &selectedTagId,
                        QWidget *parent);

    void setKRSelection(const QStringList &roomIds);
    QStringList checkedRoomIds() const;
    // Applies as the operator's "Pair" button does.
    void apply();

    QStringList pairedRoomIds;

signals:
    void sig_selectionChanged(const QStringList &selectedKaloRooms, bool autoPair);
    void roomTagChanged(const QString &tagId);

private:
    void applyFilter();
    void updateCount();

    struct Row {
        QCheckBox *box;
        QString roomId;
        QString name;
        QStringList tagIds;
    };
    QList<Row> m_rows;
    QLineEdit *m_search = nullptr;
    QComboBox *m_tags = nullptr;
    QLabel *m_count = nullptr;
};
