#pragma once
#include <QDialog>
#include <QList>
#include <QPair>

class QGroupBox;
class QWidget;
class TProgramUser;

// Key list window ("Tuş Bilgisi"): the main window's shortcut keys in the group "Kısa Yollar".
// Dealers see the general keys (235 pixels wide); representatives also a second column with
// their customer and open-basket lookups (541 pixels wide).
class TfrmTusBilgi : public QDialog
{
    Q_OBJECT
public:
    using TTusListesi = QList<QPair<QString, QString>>; // key, what it does

    static constexpr int BayiGenislik = 235;
    static constexpr int TemsilciGenislik = 541;

    // Representative keys when the session is a representative's (Plasiyermi "E").
    explicit TfrmTusBilgi(const TProgramUser &kullanici, QWidget *parent = nullptr);
    explicit TfrmTusBilgi(bool temsilci, QWidget *parent = nullptr);

    static const TTusListesi &genelTuslar();
    static const TTusListesi &temsilciTuslari();

    QGroupBox *grpKisaYollar = nullptr;
    QWidget *pnlGenel = nullptr;
    QWidget *pnlTemsilci = nullptr; // null for dealers

private:
    QWidget *sutun(const char *ad, const TTusListesi &tuslar);
};
