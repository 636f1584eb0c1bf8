#pragma once
#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class TConnection;
class TGridModel;
class TProgramUser;

// One per-user column switch: its kl_ column, its row caption in "Ayarlar" and the result-grid
// field it drives (empty for the stock-state switch, which drives three columns).
struct TKolonAnahtari
{
    const char *kolon;
    const char *baslik;
    const char *alan;
};

// The 29 switches in the dialog's order. Only these names ever reach the SQL text.
const std::array<TKolonAnahtari, 29> &kolonAnahtarlari();

// The user's column settings row.
struct TKolonAyarlari
{
    bool bulundu = false;     // the user has a settings row
    QString baslik;           // kl_baslik: caption of the your-price column
    double carpan = 0;        // kl_carpan: the search multiplies the VAT-included cost by it (sizin_fiat)
    QHash<QString, int> deger; // kl_ column (lower case) -> 0 hidden, 1 shown, 2 hidden and fixed

    int degeri(const QString &kolon) const { return deger.value(kolon.toLower(), 0); }
    // Every value other than 0 and 2 shows.
    bool gorunur(const QString &kolon) const
    {
        const int d = degeri(kolon);
        return d != 0 && d != 2;
    }
    // Product panel: the rate groups 1-3 and 4-6 are hidden when all three of their rates are.
    bool iskGrubu1Gorunur() const;
    bool iskGrubu2Gorunur() const;
};

// Representatives keep the row in tb_plasiyer under the login code, dealers in tb_carisabit.
TKolonAyarlari kolonAyarlariniOku(TConnection &conn, const TProgramUser &user);
// Visibility of the controlled columns and the your-price caption. stokDurumSayisi: the settings
// object's number of stock-state columns (1 to 3).
void kolonAyarlariniUygula(TGridModel &grid, const TKolonAyarlari &ayar, int stokDurumSayisi = 1);
// Reads the session user's row and applies it to the result grid; no row hides every controlled column.
TKolonAyarlari GetGridValues(TConnection &conn, const TProgramUser &user, TGridModel &grid, int stokDurumSayisi = 1);
// Writes the two free fields and all switches back to the user's row.
void kolonAyarlariniYaz(TConnection &conn, const TProgramUser &user, const TKolonAyarlari &ayar);

// "Ayarlar": the user's switches as check boxes. Switches fixed by the administrator (2) are not
// offered and keep their value on saving.
class TfrmKolonAyar : public QDialog
{
    Q_OBJECT
public:
    // iskAdlari: captions of the seven discount rows (ISK1NAME..ISK7NAME); empty ones keep "İsk n".
    TfrmKolonAyar(TConnection &conn, const TProgramUser &user, const QStringList &iskAdlari = {},
                  QWidget *parent = nullptr);

    QLineEdit *edtBaslik = nullptr;
    QDoubleSpinBox *edtCarpan = nullptr;
    QCheckBox *satir(const QString &kolon) const; // by kl_ name
    // The values the dialog would save now.
    TKolonAyarlari ayarlar() const;

public Q_SLOTS:
    void kaydet(); // "Kaydet": writes and closes with Accepted

private:
    TConnection &m_conn;
    const TProgramUser &m_user;
    std::array<QCheckBox *, 29> m_satir{};
    double m_carpan = 0;
    bool m_carpanDegisti = false;
    void yukle();
};
