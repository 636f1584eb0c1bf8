/*
 * Builds the operations tab as a column of three left-aligned buttons, each opening a modal dialog
 * over the session connection. kur must hand over the connection first; until then each click
 * returns without doing anything. An exception from building or running a dialog is reported
 * through HataYonetimi and ends that click.
 */
#include "catalogue/TIslemlerSayfasi.h"
#include "catalogue/TfrmGrupTanim.h"
#include "catalogue/TfrmRobot.h"
#include "common/HataYonetimi.h"

#include <QPushButton>
#include <QVBoxLayout>

TIslemlerSayfasi::TIslemlerSayfasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabIslemler"));
    auto *l = new QVBoxLayout(this);
    // Makes one named button at least 240 px wide, added left-aligned without stretch.
    const auto dugme = [&](const char *ad, const QString &metin) {
        auto *b = new QPushButton(metin, this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setMinimumWidth(240);
        l->addWidget(b, 0, Qt::AlignLeft);
        return b;
    };
    btnMuadilTanim = dugme("btnMuadilTanim", QStringLiteral("Muadil Ürün Tanımlama"));
    btnTamamlayiciTanim = dugme("btnTamamlayiciTanim", QStringLiteral("Tamamlayıcı Ürün Tanımlama"));
    btnRobot = dugme("btnRobot", QStringLiteral("Robot Kelime Kayıtları"));
    // The trailing stretch keeps the buttons at the top of the tab.
    l->addStretch();
    connect(btnMuadilTanim, &QPushButton::clicked, this, &TIslemlerSayfasi::muadilTanimAc);
    connect(btnTamamlayiciTanim, &QPushButton::clicked, this, &TIslemlerSayfasi::tamamlayiciTanimAc);
    connect(btnRobot, &QPushButton::clicked, this, &TIslemlerSayfasi::robotAc);
}

void TIslemlerSayfasi::muadilTanimAc()
{
    // Without a connection the click is ignored silently.
    if (!m_conn)
        return;
    // The same group dialog class serves both definitions; the Muadil kind picks the
    // equivalent-product groups.
    try {
        (new TfrmGrupTanim(*m_conn, TGrupTanimi::Muadil, this))->exec();
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
    }
}

void TIslemlerSayfasi::tamamlayiciTanimAc()
{
    if (!m_conn)
        return;
    // Same dialog as muadilTanimAc, opened with the Tamamlayici kind.
    try {
        (new TfrmGrupTanim(*m_conn, TGrupTanimi::Tamamlayici, this))->exec();
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
    }
}

void TIslemlerSayfasi::robotAc()
{
    if (!m_conn)
        return;
    // An exception from the robot dialog is reported the same way as for the group dialogs.
    try {
        (new TfrmRobot(*m_conn, this))->exec();
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
    }
}
