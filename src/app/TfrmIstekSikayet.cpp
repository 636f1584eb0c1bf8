/*
 * A small tool dialog in which the session's user types one message and sends it to the database
 * through the given connection. The constructor builds the layout and installs the dialog as an
 * event filter on the text box, so eventFilter sees its key presses first. btnGonderClick checks
 * the text, runs a parameterised insert and accepts only when execute returns without throwing.
 */
#include "app/TfrmIstekSikayet.h"
#include "common/Pencere.h"
#include "common/HataYonetimi.h"
#include "common/Yardimci.h"
#include "server/KolonGenislikleri.h"
#include "server/Query.h"
#include "session/TProgramUser.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmIstekSikayet::TfrmIstekSikayet(TConnection &conn, const TProgramUser &kullanici, QWidget *parent)
    : QDialog(parent, Qt::Tool), m_conn(conn), m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("frmIstekSikayet"));
    setWindowTitle(QStringLiteral("İstek Öneri Bildirimi"));
    setModal(true);
    resize(460, 260);
    auto *l = new QVBoxLayout(this);
    auto *lbl = new QLabel(QStringLiteral("İstek ve önerinizi bu ekranla bize ulaştırabilirsiniz..."), this);
    lbl->setObjectName(QStringLiteral("lblBilgi"));
    QFont f = lbl->font();
    f.setBold(true);
    lbl->setFont(f);
    l->addWidget(lbl);
    mmMesaj = new QPlainTextEdit(this);
    // Ties the editor to the IstekMesaji entry of the shared column-width table.
    girisSiniri(mmMesaj, KolonGenisligi::IstekMesaji);
    mmMesaj->setObjectName(QStringLiteral("mmMesaj"));
    // Routes the editor's events through eventFilter below; without it Return would break lines
    // inside the message.
    mmMesaj->installEventFilter(this);
    l->addWidget(mmMesaj, 1);
    auto *d = new QHBoxLayout;
    d->addStretch(1);
    btnGonder = new QPushButton(QStringLiteral("Gönder"), this);
    btnGonder->setObjectName(QStringLiteral("btnGonder"));
    // With neither button auto-default, Enter elsewhere in the dialog clicks neither Gönder nor
    // İptal.
    btnGonder->setAutoDefault(false);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setAutoDefault(false);
    d->addWidget(btnGonder);
    d->addWidget(btnIptal);
    l->addLayout(d);
    connect(btnGonder, &QPushButton::clicked, this, &TfrmIstekSikayet::btnGonderClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    EkranOrtala(this);
}

bool TfrmIstekSikayet::eventFilter(QObject *o, QEvent *e)
{
    if (o == mmMesaj && e->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(e)->key();
        // Returning true consumes the key, so the editor never inserts the line break.
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter)
            return true;
    }
    // Every other event, and keys for other objects, goes on as usual.
    return QDialog::eventFilter(o, e);
}

void TfrmIstekSikayet::btnGonderClick()
{
    // Only an empty text is refused: spaces are a message as typed.
    const QString mesaj = mmMesaj->toPlainText();
    if (mesaj.isEmpty()) {
        MesajGoster(QStringLiteral("Mesaj Boş geçilemez"), 1);
        mmMesaj->setFocus();
        return;
    }
    try {
        TQuery q(m_conn);
        q.setSql(QStringLiteral("INSERT INTO TB_ISTEKSIKAYET(CARI_KOD,KAYITID,MESSAGE) VALUES(:CARIKOD,:KAYITID,:MESSAGE)"));
        q.setParam(QStringLiteral("CARIKOD"), m_kullanici.CariKodu);
        // A representative's rows carry the representative's own code in KAYITID; for a customer
        // both columns hold CariKodu.
        q.setParam(QStringLiteral("KAYITID"), m_kullanici.temsilciMi() ? m_kullanici.PlasiyerKodu : m_kullanici.CariKodu);
        q.setParam(QStringLiteral("MESSAGE"), mesaj);
        q.execute();
    } catch (const std::exception &e) {
        // The dialog is not accepted here, so the typed text stays for another try.
        HataYonetimi::bildir(e, this);
        return;
    }
    accept();
}
