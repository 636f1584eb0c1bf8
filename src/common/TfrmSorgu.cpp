/*
 * Builds the yes/no confirmation dialog: a question picture, the message label and the Evet and
 * Hayır buttons, all placed by the shared layout helpers. Callers set the text with mesajAyarla
 * before showing the dialog. Evet ends it with accept and Hayır with reject, so exec returns
 * Accepted only for Evet.
 */
#include "common/TfrmSorgu.h"

#include "common/Pencere.h"
#include "common/Simgeler.h"
#include "common/metinler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSorgu::TfrmSorgu(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSorgu"));
    KenarliPencere(this);
    setWindowTitle(metin::Onay);

    imgSoru = new QLabel(this);
    imgSoru->setObjectName(QStringLiteral("imgSoru"));
    imgSoru->setPixmap(SimgeCiz(TSimge::Soru));
    imgSoru->setFixedSize(48, 48);

    lblMesaj = MesajEtiketi(this);

    btnEvet = PencereDugmesi(this, "btnEvet", metin::Evet, true);
    connect(btnEvet, &QPushButton::clicked, this, &TfrmSorgu::btnEvetClick);

    btnHayir = PencereDugmesi(this, "btnHayir", metin::Hayir, false);
    connect(btnHayir, &QPushButton::clicked, this, &TfrmSorgu::btnHayirClick);

    auto *ust = new QHBoxLayout;
    ust->setSpacing(16);
    ust->addWidget(imgSoru, 0, Qt::AlignVCenter);
    ust->addWidget(lblMesaj, 1);

    MesajYerlesimi(this, ust, {btnEvet, btnHayir});

    // Keyboard focus starts on Evet.
    btnEvet->setFocus();
}

void TfrmSorgu::mesajAyarla(const QString &text)
{
    MesajMetni(lblMesaj, text);
}

void TfrmSorgu::showEvent(QShowEvent *event)
{
    // Centring runs after the base show handling, and it runs again on every show.
    QDialog::showEvent(event);
    EkranOrtala(this);
}

void TfrmSorgu::btnEvetClick()
{
    accept();
}

void TfrmSorgu::btnHayirClick()
{
    reject();
}
