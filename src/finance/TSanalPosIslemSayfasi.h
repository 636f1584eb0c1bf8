#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class TProgramUser;
class TProperties;
class TTarayici;

// "Sanal Pos İşlem": the payment page in the embedded browser, loaded again each time the tab is
// shown and on "Sayfayı Yenile". Errors of the page are its own: nothing is reported. The
// address carries the POS key, so it is never shown, logged, kept on disk or handed to another
// program.
class TSanalPosIslemSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TSanalPosIslemSayfasi(QWidget *parent = nullptr);
    void kur(const TProperties &ayarlar, const TProgramUser &kullanici);

    QPushButton *btnSayfayiYenile = nullptr;
    QLabel *lblDurum = nullptr; // why nothing was loaded; hidden otherwise
    TTarayici *tarayici = nullptr;

public Q_SLOTS:
    void yukle();

protected:
    void showEvent(QShowEvent *e) override;

private:
    const TProperties *m_ayarlar = nullptr;
    const TProgramUser *m_kullanici = nullptr;
};
