#pragma once
#include "app/THesapMakinasi.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QPushButton;

// Calculator window ("Hesap Makinası"), opened modally from the main window with Ctrl+H.
// Buttons and the keyboard (main keys and the numeric keypad) drive one THesapMakinasi.
// Keys: digits, "," or "." for the separator, + - * /, Enter or "=", %, F9 ±, Backspace,
// Delete CE, Escape C (Escape on a clear calculator closes the window), Ctrl+C / Ctrl+V.
class TfrmCalculator : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCalculator(QWidget *parent = nullptr);

    const THesapMakinasi &hesap() const { return m_hesap; }

    QLabel *lblIslem = nullptr;   // pending part, "12 +"
    QLabel *lblEkran = nullptr;   // the number
    // By object name: btn0..btn9, btnVirgul, btnTopla, btnCikar, btnCarp, btnBol, btnEsittir,
    // btnYuzde, btnIsaret, btnC, btnCE, btnGeri.
    QHash<QString, QPushButton *> dugmeler;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    THesapMakinasi m_hesap;

    QPushButton *dugme(const char *ad, const QString &metin, const QString &tur);
    void yenile();
    void kopyala();
    void yapistir();
};
