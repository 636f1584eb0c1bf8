#pragma once
#include "catalogue/TAramaSayfasi.h"
#include "server/RecordSet.h"
#include <QDialog>
#include <functional>

class QMenu;
class QSpinBox;
class QTableWidget;
class TConnection;
class TProgramUser;
class TProperties;

// The add rules of the equivalents window, in their order.
namespace MuadilKurallari {
enum class Sonuc { Tamam, MinimumKat, Sepette, Sifir };
// miktar: the row's quantity; minSiparis its minimum order quantity (0 or less: no multiple rule);
// sepette: the item is already in the customer's basket.
Sonuc ekle(double miktar, double minSiparis, bool sepette);
inline const QString MinimumKatMesaji = QStringLiteral("Minimum siparişin katları olmak zorundadır!..");
inline const QString SepetteMesaji = QStringLiteral("Ürün sepette mevcut lütfen sepetten değişiklikleri yapınız!!..");
} // namespace MuadilKurallari

// "Muadil": the equivalents of a group with the customer's prices; a row goes into the basket
// with its quantity and note.
class TfrmMuadilSiparis : public QDialog
{
    Q_OBJECT
public:
    enum Kolon {
        KResim, KStokKodu, KStokAdi, KMarka, KUreticiKodu, KMinSip, KStokDurum, KDurum1, KDurum2, KBakiye, KBakiye1,
        KBakiye2, KNetMaliyet, KKdvNetMaliyet, KMiktar, KNot, KEkle, KolonSayisi
    };

    // fMuadilID: the equivalents group; sutunlar: which state and balance columns the opener shows;
    // excel, stokHareketGorunur: the result grid's "Excel'e Aktar" and "Stok Hareket" items are shown.
    TfrmMuadilSiparis(TConnection &conn, const TProgramUser &user, const TProperties *ayarlar, const QString &fMuadilID,
                      const TDurumSutunlari &sutunlar, bool excel, bool stokHareketGorunur, QWidget *parent = nullptr);

    QTableWidget *grdMuadil = nullptr;
    QMenu *mnuMuadil = nullptr;
    QAction *actExcel = nullptr;
    QAction *actCariStokHareket = nullptr;
    QAction *actStokHareket = nullptr;
    QPushButton *btnKapat = nullptr;

    std::function<void(const QString &stokKodu, const QString &stokAdi)> resimAc;
    std::function<void(const QString &stokKodu, const QString &stokAdi, bool cariBazda)> stokHareket;

    const TRecordSet &satirlar() const { return m_satirlar; }
    int satirBul(const QString &stokKodu) const;
    QSpinBox *miktar(int satir) const;
    void setNot(int satir, const QString &metin);
    // The add button of a row; true when the basket row was written (the window then closes).
    bool ekle(int satir);

public Q_SLOTS:
    void excelAktar();

private:
    TConnection &m_conn;
    const TProgramUser &m_user;
    TRecordSet m_satirlar;
    QString alan(int satir, const QString &ad) const;
    bool eventFilter(QObject *o, QEvent *e) override;
};

// Opens the equivalents window of a group for the session with the search grid's column and menu
// choices; pictures and stock movements open from it. True when a basket row was written.
bool muadilSiparisAc(TConnection &conn, const TProgramUser &user, const TProperties &ayarlar, const TAramaSayfasi &arama,
                     const QString &muadilKod, const TDurumSutunlari &sutunlar, QWidget *parent = nullptr);
