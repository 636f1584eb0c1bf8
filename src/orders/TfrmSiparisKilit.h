#pragma once
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TConnection;

// "Sipariş Kilitle" / "Sipariş Kilit Aç": locks a waiting order with a password and a reason,
// or unlocks it with the same password. The stored password is a digest; the typed one is
// digested and compared, never shown back.
class TfrmSiparisKilit : public QDialog
{
    Q_OBJECT
public:
    static constexpr int SebepUzunlugu = 150;

    // fkilit: the row's kilitli; fsifre: its stored password digest; sebep: KILIT_ACIKLAMA.
    TfrmSiparisKilit(TConnection &conn, qint64 siparisNo, const QString &fkilit, const QString &fsifre,
                     const QString &sebep, const QString &kullanici, QWidget *parent = nullptr);

    QLineEdit *edtSiparisNo;
    QLineEdit *edtSifre;
    QPlainTextEdit *mmSebep;
    QPushButton *btnTamam;
    QPushButton *btnIptal;

    bool kilitliydi() const { return m_kilitli; }

public Q_SLOTS:
    void btnTamamClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TConnection &m_conn;
    qint64 m_siparisNo;
    bool m_kilitli;
    QString m_sifre, m_kullanici;
};
