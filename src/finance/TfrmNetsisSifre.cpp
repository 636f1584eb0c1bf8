/*
 * Asks the session's dealer for a password and accepts only when its SifreOzeti digest equals the
 * one stored for the session's terminal. The lookup uses m_user.KullaniciKodu as the customer
 * code; edtKullaniciAdi is shown prefilled but its text is not read. A wrong password shows a
 * message and keeps the dialog open, with focus back on the password box.
 */
#include "finance/TfrmNetsisSifre.h"
#include "common/Pencere.h"
#include "common/Yardimci.h"
#include "server/Query.h"
#include "session/TProgramUser.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmNetsisSifre::TfrmNetsisSifre(TConnection &conn, const TProgramUser &user, QWidget *parent)
    : QDialog(parent, Qt::Tool), m_conn(conn), m_user(user)
{
    setObjectName(QStringLiteral("frmNetsisSifre"));
    setWindowTitle(QStringLiteral("Şifrenizi giriniz.."));
    // The tool window takes the palette of the parent's top-level window, so it matches the window
    // it opens over.
    if (parent)
        setPalette(parent->window()->palette());
    auto *f = new QFormLayout(this);
    edtKullaniciAdi = new QLineEdit(user.KullaniciKodu, this);
    edtKullaniciAdi->setObjectName(QStringLiteral("edtKullaniciAdi"));
    edtSifre = new QLineEdit(this);
    edtSifre->setObjectName(QStringLiteral("edtSifre"));
    edtSifre->setEchoMode(QLineEdit::Password);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    f->addRow(QStringLiteral("Kullanıcı Adı"), edtKullaniciAdi);
    f->addRow(QStringLiteral("Şifre"), edtSifre);
    f->addRow(btnTamam);
    connect(btnTamam, &QPushButton::clicked, this, &TfrmNetsisSifre::btnTamamClick);
    adjustSize();
    EkranOrtala(this);
    edtSifre->setFocus();
}

void TfrmNetsisSifre::btnTamamClick()
{
    const TRecordSet rs = openQuery(m_conn,
                                    QStringLiteral("SELECT sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8 from"
                                                   " tb_carisabit WHERE tb_carisabit.cari_kod=:cari_kod"),
                                    {{QStringLiteral("cari_kod"), m_user.KullaniciKodu}});
    // Without a customer row the click does nothing: no message appears and the dialog stays open.
    if (rs.isEmpty())
        return;
    // A terminal outside 1-8 has no password column: nothing it types can match.
    const QString kolon = QStringLiteral("sifre%1").arg(m_user.TerninalNo);
    const bool dogru = rs.hasField(kolon) && rs.asString(kolon) == SifreOzeti(edtSifre->text());
    if (!dogru) {
        MesajGoster(QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz.."), 1);
        edtSifre->setFocus();
        return;
    }
    accept();
}
