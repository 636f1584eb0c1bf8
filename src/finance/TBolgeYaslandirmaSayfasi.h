#pragma once
#include <QWidget>

class QPushButton;
class QTableView;
class TConnection;
class TGridModel;
class TProgramUser;

// "Bölge Yaşlandırma Listesi": the customers of the representative's region with their balance
// split into age buckets, as the database computes them.
class TBolgeYaslandirmaSayfasi : public QWidget
{
    Q_OBJECT
public:
    static const QString Baslik; // "Bölge Yaşlandırma Listesi"

    explicit TBolgeYaslandirmaSayfasi(QWidget *parent = nullptr);
    // After a successful login.
    void kur(TConnection &conn, const TProgramUser &user);

    QPushButton *btnYenile = nullptr;
    QTableView *grdPlasiyerYaslandirma = nullptr;
    TGridModel *qryPlasiyerYaslandirma = nullptr;

    void btnYenileClick();

private:
    TConnection *m_conn = nullptr;
    const TProgramUser *m_user = nullptr;
};
