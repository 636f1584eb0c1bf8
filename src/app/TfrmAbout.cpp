/*
 * Builds the fixed-size About dialog as one vertical stack: a picture from logo(), the company
 * caption, the version text, the maker line and a single OK button. logo() loads the embedded JPG
 * resource scaled into 336 × 208. When that resource does not load, it paints a gradient with the
 * company name and subtitle instead. The caption falls back to metin::SirketAdi when firma is
 * empty or only whitespace, and the button is wired to accept().
 */
#include "app/TfrmAbout.h"

#include "app/metinler.h"
#include "common/Pencere.h"
#include "common/Yardimci.h"
#include "common/metinler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Baslik = QStringLiteral("Hakkında");
const QString Yapimci = QStringLiteral("ZEQ Yazılım");
const QString AltBaslik = QStringLiteral("Yedek Parça Sipariş Sistemi");

// Box the resource picture is scaled into with its aspect ratio kept, so a 672 × 416 image becomes
// exactly 336 × 208 and a wider one ends up shorter than 208; the painted fallback fills the box
// exactly.
constexpr int ResimGenislik = 336;
constexpr int ResimYukseklik = 208;

// The built-in picture of the login window; painted in the same colours should it be missing.
QPixmap logo()
{
    QPixmap resim(QStringLiteral(":/giris_jpg"), "JPG");
    if (!resim.isNull())
        return resim.scaled(ResimGenislik, ResimYukseklik, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The fallback pixmap starts uninitialised; the fillRect below covers all of it with the
    // gradient before any text is drawn.
    QPixmap pm(ResimGenislik, ResimYukseklik);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, ResimYukseklik);
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x85));
    g.setColorAt(1, QColor(0x0b, 0x24, 0x4a));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(34);
    p.setFont(f);
    // The name sits in the top 58% (208 × 0.58 truncates to 120 px), aligned to its bottom; the
    // subtitle starts at 62% (128 px), leaving a small gap between the two lines.
    p.drawText(QRect(0, 0, ResimGenislik, ResimYukseklik * 0.58), Qt::AlignHCenter | Qt::AlignBottom, metin::SirketAdi);
    f.setBold(false);
    f.setPixelSize(14);
    p.setFont(f);
    p.drawText(QRect(0, ResimYukseklik * 0.62, ResimGenislik, 30), Qt::AlignHCenter | Qt::AlignTop, AltBaslik);
    return pm;
}

} // namespace

TfrmAbout::TfrmAbout(const QString &firma, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(Baslik);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(logo());
    imgLogo->setAlignment(Qt::AlignCenter);

    // A caption like "   " trims to empty and shows metin::SirketAdi; otherwise the trimmed text
    // is shown, word-wrapped within the dialog's width.
    lblFirma = new QLabel(firma.trimmed().isEmpty() ? metin::SirketAdi : firma.trimmed(), this);
    lblFirma->setObjectName(QStringLiteral("lblFirma"));
    lblFirma->setAlignment(Qt::AlignCenter);
    lblFirma->setWordWrap(true);
    QFont kalin = lblFirma->font();
    kalin.setBold(true);
    // Bold and 25% above the inherited point size, so the company stands out above the version
    // line.
    kalin.setPointSizeF(kalin.pointSizeF() * 1.25);
    lblFirma->setFont(kalin);

    lblVersiyon = new QLabel(metin::Versiyon + ProgramVersiyonu(), this);
    lblVersiyon->setObjectName(QStringLiteral("lblVersiyon"));
    lblVersiyon->setAlignment(Qt::AlignCenter);
    // Selectable so the version string can be copied out of the dialog.
    lblVersiyon->setTextInteractionFlags(Qt::TextSelectableByMouse);

    lblYapimci = new QLabel(Yapimci, this);
    lblYapimci->setObjectName(QStringLiteral("lblYapimci"));
    lblYapimci->setAlignment(Qt::AlignCenter);
    QPalette soluk = lblYapimci->palette();
    // Takes the palette's placeholder colour, so the maker line looks muted while still following
    // the current style.
    soluk.setColor(QPalette::WindowText, soluk.color(QPalette::PlaceholderText));
    lblYapimci->setPalette(soluk);

    btnTamam = PencereDugmesi(this, "btnTamam", metin::Tamam, true);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);

    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnTamam);
    alt->addStretch();

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(16, 16, 16, 14);
    kok->setSpacing(6);
    kok->addWidget(imgLogo);
    kok->addSpacing(8);
    kok->addWidget(lblFirma);
    kok->addWidget(lblVersiyon);
    kok->addWidget(lblYapimci);
    kok->addSpacing(10);
    kok->addLayout(alt);
    // SetFixedSize locks the dialog to the layout's size hint: a long wrapped caption grows the
    // window instead of being clipped, and the user cannot resize it.
    kok->setSizeConstraint(QLayout::SetFixedSize);

    // Focus starts on OK so Enter or Space closes the dialog at once.
    btnTamam->setFocus();
}
