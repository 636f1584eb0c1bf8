#pragma once
#include <QWidget>

class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class TConnection;
class TGridModel;

// "Arama Sorgulama": the logged searches of the customers between two days, with their criteria
// and the number of rows they found. Placed on the representatives' page.
class TAramaSorgulamaSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TAramaSorgulamaSayfasi(QWidget *parent = nullptr);

    // The statement "Getir" runs; only searches of customer codes are listed.
    static const QString Sql;

    void kur(TConnection &conn);

    QDateEdit *dtBaslangic = nullptr; // 1 January of this year
    QDateEdit *dtBitis = nullptr;     // 31 December of this year
    QPushButton *btnGetir = nullptr;
    QTableView *grdAramaSorgu = nullptr;
    TGridModel *grdAramaSorguModel = nullptr;
    QLabel *lblKayitSayisi = nullptr; // footer: number of rows
    QMenu *mnuAramaSorgu = nullptr;   // "Excel'e Aktar"

public Q_SLOTS:
    void getir();

private:
    TConnection *m_conn = nullptr;
};
