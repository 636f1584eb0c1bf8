/*
 * Builds the message dialog: three hidden 48x48 picture labels beside the message label, and one
 * Tamam button. mesajAyarla sets the text and shows at most one picture for the given kind. A kind
 * other than 0, 1 or 2 leaves all three pictures hidden.
 */
#include "common/TfrmUyari.h"

#include "common/Pencere.h"
#include "common/Simgeler.h"
#include "common/metinler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *resimEtiketi(QWidget *parent, const char *ad, TSimge simge)
{
    auto *img = new QLabel(parent);
    img->setObjectName(QString::fromLatin1(ad));
    img->setPixmap(SimgeCiz(simge));
    img->setFixedSize(48, 48);
    img->setVisible(false);
    return img;
}

} // namespace

TfrmUyari::TfrmUyari(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmUyari"));
    KenarliPencere(this);
    setWindowTitle(QString());
    // With delete-on-close off, closing only hides the dialog, so the same object can be shown
    // again with new text.
    setAttribute(Qt::WA_DeleteOnClose, false);

    imgOlumlu = resimEtiketi(this, "imgOlumlu", TSimge::Olumlu);
    imgDikkat = resimEtiketi(this, "imgDikkat", TSimge::Dikkat);
    imgUyari = resimEtiketi(this, "imgUyari", TSimge::Uyari);

    lblMesaj = MesajEtiketi(this);

    btnTamam = PencereDugmesi(this, "btnTamam", metin::Tamam, true);
    connect(btnTamam, &QPushButton::clicked, this, &TfrmUyari::btnTamamClick);

    auto *ust = new QHBoxLayout;
    ust->setSpacing(16);
    ust->addWidget(imgOlumlu, 0, Qt::AlignVCenter);
    ust->addWidget(imgDikkat, 0, Qt::AlignVCenter);
    ust->addWidget(imgUyari, 0, Qt::AlignVCenter);
    ust->addWidget(lblMesaj, 1);

    MesajYerlesimi(this, ust, {btnTamam});

    btnTamam->setFocus();
}

void TfrmUyari::mesajAyarla(const QString &text, int tur)
{
    MesajMetni(lblMesaj, text);
    // Each call sets all three labels, so a picture from an earlier call never stays visible.
    imgOlumlu->setVisible(tur == 0);
    imgDikkat->setVisible(tur == 1);
    imgUyari->setVisible(tur == 2);
}

void TfrmUyari::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring follows the base show handling, so the dialog is centred each time it is shown.
    EkranOrtala(this);
}

void TfrmUyari::btnTamamClick()
{
    accept();
}
