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
    setWindowTitle(metin::Onay);

    imgSoru = new QLabel(this);
    imgSoru->setObjectName(QStringLiteral("imgSoru"));
    imgSoru->setPixmap(SimgeCiz(TSimge::Soru));
    imgSoru->setFixedSize(48, 48);

    lblMesaj = new QLabel(this);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    lblMesaj->setTextFormat(Qt::PlainText);
    lblMesaj->setAlignment(Qt::AlignCenter);
    lblMesaj->setWordWrap(true);
    lblMesaj->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblMesaj->setMinimumWidth(300);
    lblMesaj->setMaximumWidth(480);
    QFont kalin = lblMesaj->font();
    kalin.setBold(true);
    lblMesaj->setFont(kalin);

    btnEvet = new QPushButton(metin::Evet, this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    btnEvet->setDefault(true);
    btnEvet->setMinimumWidth(90);
    connect(btnEvet, &QPushButton::clicked, this, &TfrmSorgu::btnEvetClick);

    btnHayir = new QPushButton(metin::Hayir, this);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    btnHayir->setMinimumWidth(90);
    connect(btnHayir, &QPushButton::clicked, this, &TfrmSorgu::btnHayirClick);

    auto *ust = new QHBoxLayout;
    ust->setSpacing(16);
    ust->addWidget(imgSoru, 0, Qt::AlignVCenter);
    ust->addWidget(lblMesaj, 1);

    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnEvet);
    alt->addSpacing(8);
    alt->addWidget(btnHayir);
    alt->addStretch();

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(20, 18, 20, 14);
    kok->setSpacing(16);
    kok->addLayout(ust);
    kok->addLayout(alt);
    kok->setSizeConstraint(QLayout::SetFixedSize);

    btnEvet->setFocus();
}

void TfrmSorgu::mesajAyarla(const QString &text)
{
    lblMesaj->setText(text);
    // Short texts on one line, long ones wrapped in a wider window rather than a tall one.
    const int genislik = lblMesaj->fontMetrics().boundingRect(QRect(0, 0, 10000, 1000), Qt::TextExpandTabs, text).width();
    lblMesaj->setMinimumWidth(qBound(300, genislik + 8, 480));
}

void TfrmSorgu::showEvent(QShowEvent *event)
{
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
