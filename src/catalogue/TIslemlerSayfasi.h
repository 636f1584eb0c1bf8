#pragma once
#include <QWidget>

class QPushButton;
class TConnection;

// The operations tab ("İşlemler") of the sales-support page: the group maintenance windows and
// the search word corrections.
class TIslemlerSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TIslemlerSayfasi(QWidget *parent = nullptr);

    QPushButton *btnMuadilTanim = nullptr;      // "Muadil Ürün Tanımlama"
    QPushButton *btnTamamlayiciTanim = nullptr; // "Tamamlayıcı Ürün Tanımlama"
    QPushButton *btnRobot = nullptr;            // "Robot Kelime Kayıtları"

    // The session's connection; without it the buttons do nothing.
    void kur(TConnection &conn) { m_conn = &conn; }

public Q_SLOTS:
    void muadilTanimAc();
    void tamamlayiciTanimAc();
    void robotAc();

private:
    TConnection *m_conn = nullptr;
};
