#pragma once
#include "server/GridModel.h"

#include <QDialog>

class QPushButton;
class QTableView;
class TConnection;
class TProgramUser;

// The check's rows with an "Onay" tick per row that the user sets in place.
class TTakipOnayModel : public TGridModel
{
    Q_OBJECT
public:
    explicit TTakipOnayModel(QObject *parent = nullptr);

    // The rows and their ticks as the server gave them.
    void yukle(const TRecordSet &kayitlar);
    const QVector<int> &onaylar() const { return m_onay; }
    void setOnay(int row, bool onay);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QVector<int> m_onay;
    bool onayKolonu(const QModelIndex &index) const;
};

// "Takip Listesi Gelenler": watched items that can be ordered again; the ticked ones go into the
// basket and leave the watch list.
class TfrmTakipListesi : public QDialog
{
    Q_OBJECT
public:
    TfrmTakipListesi(TConnection &conn, const TProgramUser &user, const TRecordSet &gelenler,
                     QWidget *parent = nullptr);

    QTableView *grdTakip = nullptr;
    TTakipOnayModel *grdTakipModel = nullptr;
    QPushButton *btnSepeteEkle = nullptr;
    QPushButton *btnVazgec = nullptr;

public Q_SLOTS:
    // Nothing ticked: a message and the dialog stays. Otherwise moves the ticked rows and closes.
    void btnSepeteEkleClick();
    void btnVazgecClick();

protected:
    void showEvent(QShowEvent *e) override;
    // "Onay" is never beyond the right edge: where the columns are wider than the list, the
    // product name gives up the difference.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TConnection &m_conn;
    const TProgramUser &m_user;
};
