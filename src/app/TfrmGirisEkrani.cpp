/*
 * Runs the login dialog. The constructor builds the form and calls FormCreate(), which copies
 * installation settings into the dialog and the shared TProgramUser. The first showEvent runs
 * FormShow(), which loads the picture and restores the user code, local flag and remembered
 * password from the INI file and the credential store. Every close goes through done():
 * FormCloseQuery() tests the login and may keep the window open, FormClose() saves the settings
 * and the stored password, and the dialog ends Accepted only when m_girisKabul is set. Demo mode,
 * chosen when no server is defined, lets the user pick the login type and terminal.
 */
#include "app/TfrmGirisEkrani.h"
#include "app/GirisTepkisi.h"
#include "app/SifreKasasi.h"
#include "app/TfrmPreloader.h"
#include "app/TfrmTransfer.h"
#include "app/UzakDestek.h"
#include "app/metinler.h"
#include "session/MusteriYukle.h"
#include "session/TDataListeModul.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "common/Etkilesim.h"
#include "common/Guncelleme.h"
#include "common/Pencere.h"
#include "common/Yardimci.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString Bolum = QStringLiteral("Giris");

// INI flags are written as -1/0 and read back in any of the forms other tools leave.
bool bayrak(const QString &v)
{
    // Compared case-insensitively after trimming, so "-1", "1", "TRUE" or "True" count as set;
    // anything else, including an empty value, is false.
    const QString s = v.trimmed().toLower();
    return s == QLatin1String("-1") || s == QLatin1String("1") || s == QLatin1String("true");
}

QLabel *baglanti(const QString &metin, QWidget *parent, const char *ad)
{
    // The text is HTML-escaped before being wrapped in a link, so characters like "<" show
    // literally; the "#" target only serves to fire linkActivated.
    auto *l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(metin.toHtmlEscaped()), parent);
    l->setObjectName(QString::fromLatin1(ad));
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return l;
}

} // namespace

TfrmGirisEkrani::TfrmGirisEkrani(TProperties &ayarlar, TDataListeModul &dm, TProgramUser &kullanici,
                                 TSifreKasasi &kasa, QWidget *parent)
    : QDialog(parent), m_ayarlar(ayarlar), m_dm(dm), m_kullanici(kullanici), m_kasa(kasa)
{
    setObjectName(QStringLiteral("frmGirisEkrani"));
    setWindowTitle(metin::GirisBaslik);
    // Its own task-bar button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    ImageLogo = new QLabel(this);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setFixedSize(420, 260);
    ImageLogo->setScaledContents(true);

    lblBaslik = new QLabel(metin::GirisBaslik, this);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    QFont f = lblBaslik->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    lblBaslik->setFont(f);

    edtKullaniciKodu = new QLineEdit(this);
    edtKullaniciKodu->setObjectName(QStringLiteral("edtKullaniciKodu"));
    edtKullaniciSifre = new QLineEdit(this);
    edtKullaniciSifre->setObjectName(QStringLiteral("edtKullaniciSifre"));
    edtKullaniciSifre->setEchoMode(QLineEdit::Password);

    cmbGirisSekli = new QComboBox(this);
    cmbGirisSekli->setObjectName(QStringLiteral("cmbGirisSekli"));
    // Item data is the login-type code, 1 for "Bayi" and 0 for "Plasiyer"; in demo mode
    // FormCloseQuery() copies it into fGirisSekli.
    cmbGirisSekli->addItem(QStringLiteral("Bayi"), 1);
    cmbGirisSekli->addItem(QStringLiteral("Plasiyer"), 0);
    spnTerminal = new QSpinBox(this);
    spnTerminal->setObjectName(QStringLiteral("spnTerminal"));
    spnTerminal->setRange(1, 99);

    chkLocal = new QCheckBox(metin::Local, this);
    chkLocal->setObjectName(QStringLiteral("chkLocal"));
    chkSifre = new QCheckBox(metin::SifremiHatirla, this);
    chkSifre->setObjectName(QStringLiteral("chkSifre"));
    lblKasa = new QLabel(metin::KasaYok, this);
    lblKasa->setObjectName(QStringLiteral("lblKasa"));
    lblKasa->setWordWrap(true);
    // Hidden until FormShow() finds the credential store unavailable.
    lblKasa->setVisible(false);
    QFont kucuk = lblKasa->font();
    kucuk.setPointSizeF(kucuk.pointSizeF() * 0.85);
    lblKasa->setFont(kucuk);

    btnEvet = PencereDugmesi(this, "btnEvet", metin::Giris, true);
    btnHayir = PencereDugmesi(this, "btnHayir", metin::Vazgec, false);
    // OK goes through accept() and Vazgeç through reject(); both end in the overridden done(),
    // where the login is actually checked.
    connect(btnEvet, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHayir, &QPushButton::clicked, this, &TfrmGirisEkrani::btnHayirClick);

    lblPortKontrol = baglanti(metin::PortKontrol, this, "lblPortKontrol");
    LinkLabel = baglanti(metin::Yardim, this, "LinkLabel");
    connect(lblPortKontrol, &QLabel::linkActivated, this, &TfrmGirisEkrani::lblPortKontrolClick);
    connect(LinkLabel, &QLabel::linkActivated, this, &TfrmGirisEkrani::LinkLabelClick);

    lblVersiyon = new QLabel(this);
    lblVersiyon->setObjectName(QStringLiteral("lblVersiyon"));

    auto *form = new QFormLayout;
    form->addRow(metin::KullaniciKoduEtiket, edtKullaniciKodu);
    form->addRow(metin::SifreEtiket, edtKullaniciSifre);
    form->addRow(QStringLiteral("Giriş Tipi"), cmbGirisSekli);
    form->addRow(QStringLiteral("Terminal"), spnTerminal);
    auto *kutular = new QHBoxLayout;
    kutular->addWidget(chkSifre);
    kutular->addWidget(chkLocal);
    kutular->addStretch();
    form->addRow(QString(), kutular);
    form->addRow(QString(), lblKasa);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addWidget(lblPortKontrol);
    dugmeler->addWidget(LinkLabel);
    dugmeler->addStretch();
    dugmeler->addWidget(btnEvet);
    dugmeler->addWidget(btnHayir);

    auto *sag = new QVBoxLayout;
    sag->addWidget(lblBaslik);
    sag->addSpacing(8);
    sag->addLayout(form);
    sag->addStretch();
    sag->addWidget(lblVersiyon, 0, Qt::AlignRight);

    auto *ust = new QHBoxLayout;
    ust->addWidget(ImageLogo);
    ust->addSpacing(12);
    ust->addLayout(sag, 1);

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addLayout(dugmeler);
    setMinimumWidth(820);

    // Tab runs from code to password to the buttons, then on to the check boxes.
    setTabOrder(edtKullaniciKodu, edtKullaniciSifre);
    setTabOrder(edtKullaniciSifre, btnEvet);
    setTabOrder(btnEvet, btnHayir);
    setTabOrder(btnHayir, chkSifre);
    setTabOrder(chkSifre, chkLocal);

    // Runs inside the constructor, so m_kullanici holds the configured terminal and user code
    // before the caller shows the dialog.
    FormCreate();
}

QString TfrmGirisEkrani::ayarDosyasi() const { return m_ayarlar.iniDosyasi(); }

void TfrmGirisEkrani::FormCreate()
{
    lblVersiyon->setText(metin::Versiyon + ProgramVersiyonu());
    // The embedded demo company has no installation settings: the window asks who logs in.
    m_demo = !m_ayarlar.sunucuTanimli();
    // Login type 0 shows the local-connection box outside demo mode; type 1 makes a successful
    // login load the dealer's account through MusteriYukle.
    fGirisSekli = m_ayarlar.GirisSekli();
    m_kullanici.TerninalNo = m_ayarlar.TerminalNo();
    m_kullanici.KullaniciKodu = m_ayarlar.TerminalKullaniciKodu();
    chkLocal->setVisible(fGirisSekli == 0 && !m_demo);
    cmbGirisSekli->setVisible(m_demo);
    spnTerminal->setVisible(m_demo);
    // Asked before the window shows: the store may take a moment to answer.
    m_kasa.kullanilabilir();
    // Hiding the widgets alone would leave their row labels showing, so the form rows are hidden
    // too.
    if (auto *form = findChild<QFormLayout *>()) {
        form->setRowVisible(cmbGirisSekli, m_demo);
        form->setRowVisible(spnTerminal, m_demo);
    }
}

void TfrmGirisEkrani::resimYukle()
{
    QPixmap resim;
    // Downloads only when GirisResmi is set and the address answers within 5000 ms; the request
    // itself has a 10 s transfer timeout.
    if (m_ayarlar.GirisResmi) {
        const QString adres = m_ayarlar.CompanyWeb + QStringLiteral("/zeq/giris.jpg");
        if (WebAdresiErisilebilir(adres, 5000)) {
            // Any failure falls back to the built-in picture.
            QNetworkAccessManager ag;
            QNetworkRequest istek(QUrl::fromUserInput(adres));
            istek.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("InetURL:/1.0"));
            istek.setTransferTimeout(10000);
            QNetworkReply *cevap = ag.get(istek);
            QEventLoop dongu;
            connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
            // The local loop waits for the reply while ignoring user input, so the not-yet-shown
            // window cannot be acted on during the download.
            dongu.exec(QEventLoop::ExcludeUserInputEvents);
            if (cevap->error() == QNetworkReply::NoError) {
                const QByteArray veri = cevap->readAll();
                const QString klasor = QCoreApplication::applicationDirPath() + QStringLiteral("/Media");
                QDir().mkpath(klasor);
                QFile dosya(klasor + QStringLiteral("/Giris.jpg"));
                // The copy goes to Media/Giris.jpg under the program folder; if the file cannot be
                // opened, saving is skipped but the picture is still shown from memory.
                if (dosya.open(QIODevice::WriteOnly))
                    dosya.write(veri);
                resim.loadFromData(veri, "JPG");
            }
            cevap->deleteLater();
        }
    }
    // An unset GirisResmi, an unreachable address, a network error or undecodable data all end
    // here with the embedded picture.
    if (resim.isNull())
        resim.load(QStringLiteral(":/giris_jpg"), "JPG");
    ImageLogo->setPixmap(resim);
}

void TfrmGirisEkrani::FormShow()
{
    resimYukle();
    const QString ini = ayarDosyasi();
    edtKullaniciKodu->setText(IniOku(ini, Bolum, QStringLiteral("bayi_kodu"), QString()));
    chkLocal->setChecked(bayrak(IniOku(ini, Bolum, QStringLiteral("local"), QStringLiteral("False"))));
    const bool hatirla = bayrak(IniOku(ini, Bolum, QStringLiteral("PassChk"), QStringLiteral("False")));
    // Without the credential store, remembering is switched off and disabled and the notice is
    // shown, whatever PassChk says.
    if (!m_kasa.kullanilabilir()) {
        chkSifre->setChecked(false);
        chkSifre->setEnabled(false);
        lblKasa->setVisible(true);
    } else {
        chkSifre->setChecked(hatirla);
        // The password is read only when PassChk is set; a missing entry leaves the box empty.
        const auto sifre = hatirla ? m_kasa.oku(edtKullaniciKodu->text()) : std::nullopt;
        edtKullaniciSifre->setText(sifre.value_or(QString()));
    }
    // Focus goes to whichever box still needs typing.
    if (edtKullaniciKodu->text().isEmpty())
        edtKullaniciKodu->setFocus();
    else
        edtKullaniciSifre->setFocus();
}

void TfrmGirisEkrani::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // m_gosterildi limits FormShow() to the first show, so hiding and reshowing neither reloads
    // the picture nor overwrites typed text.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TfrmGirisEkrani::keyPressEvent(QKeyEvent *e)
{
    // Enter logs in from every box; on a button it presses that button. An open list of the
    // combo box has taken its Enter before it gets here.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier)) {
        // A focused push button gets the click; any other focused widget, such as an edit or a
        // check box, clicks OK.
        auto *btn = qobject_cast<QPushButton *>(focusWidget());
        (btn ? btn : btnEvet)->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TfrmGirisEkrani::FormCloseQuery(int sonuc)
{
    // While a check is running, a second close attempt is refused here instead of starting another
    // login.
    if (m_kontrolEdiliyor)
        return false;
    m_kontrolEdiliyor = true;
    // The guard object hides the preloader and clears m_kontrolEdiliyor on every return path,
    // including an exception.
    struct Bitir
    {
        TfrmGirisEkrani *f;
        ~Bitir()
        {
            TfrmPreloader::gizle();
            f->m_kontrolEdiliyor = false;
        }
    } bitir{this};
    TfrmPreloader::goster();
    // A login counts only when this very attempt ran through: an error after an accepted answer
    // (loading the dealer's account) leaves the window open, and "Vazgeç" then must not start
    // the session the error cut short.
    m_girisKabul = false;
    m_sifreZorunlu = false;
    // The local-connection choice is applied before the result is checked, so it also takes effect
    // when the user cancels.
    m_ayarlar.setLocalConnection(chkLocal->isChecked());
    // Cancel and the close button pass straight through; with m_girisKabul false, done() reports
    // Rejected.
    if (sonuc != QDialog::Accepted)
        return true;

    // When a newer version exists, the update wizard runs and the window closes without a login.
    if (Guncelleme::yeniSurumVar()) {
        Guncelleme::sihirbaziCalistir();
        return true;
    }
    const QString kod = edtKullaniciKodu->text().trimmed();
    if (m_demo) {
        // The demo terminal has no fixed user: whoever logs in is its user.
        fGirisSekli = cmbGirisSekli->currentData().toInt();
        m_kullanici.KullaniciKodu = kod;
        m_kullanici.TerninalNo = spnTerminal->value();
    }
    // The returned code goes through girisTepkisi(), which gives an optional message and one of
    // four outcomes.
    const int cevap = m_dm.KullaniciGirisTest(kod, edtKullaniciSifre->text(), false, fGirisSekli);
    const TGirisTepkisi t = girisTepkisi(cevap);
    if (!t.mesaj.isEmpty()) {
        TfrmPreloader::gizle();
        MesajGoster(t.mesaj, 2);
    }
    switch (t.tur) {
    case TGirisTepkisi::Kabul:
        // The code is saved as soon as the login is accepted, before the dealer's account is
        // loaded.
        IniYaz(ayarDosyasi(), Bolum, QStringLiteral("bayi_kodu"), kod);
        if (fGirisSekli == 1)
            MusteriYukle(m_dm.dbSirket(), m_kullanici, kod, m_kullanici.TerninalNo);
        // Logging in with metin::IlkSifre sets m_sifreZorunlu.
        m_sifreZorunlu = edtKullaniciSifre->text() == metin::IlkSifre;
        m_girisKabul = true;
        return true;
    case TGirisTepkisi::AcikKal:
        // Keeps the window open for another attempt.
        return false;
    case TGirisTepkisi::UygulamaBitir:
    // Both close the window with m_girisKabul false, so done() reports Rejected.
    case TGirisTepkisi::GirisSiz:
        return true;
    }
    return true;
}

void TfrmGirisEkrani::FormClose()
{
    const QString ini = ayarDosyasi();
    // Flags are written as -1/0, a form bayrak() reads back as set or clear.
    IniYaz(ini, Bolum, QStringLiteral("local"), chkLocal->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
    IniYaz(ini, Bolum, QStringLiteral("PassChk"), chkSifre->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
    // The password never goes into the settings file; the credential store keeps it.
    IniYaz(ini, Bolum, QStringLiteral("Pass"), QString());
    const QString kod = edtKullaniciKodu->text().trimmed();
    // The store is used only for a non-empty code. The password is saved only after an accepted
    // login with a non-empty password, deleted when the box is unchecked, and left as it was when
    // the box is checked but the login failed.
    if (!kod.isEmpty() && m_kasa.kullanilabilir()) {
        if (chkSifre->isChecked() && m_girisKabul && !edtKullaniciSifre->text().isEmpty())
            m_kasa.yaz(kod, edtKullaniciSifre->text());
        else if (!chkSifre->isChecked())
            m_kasa.sil(kod);
    }
}

void TfrmGirisEkrani::done(int r)
{
    // accept(), reject(), Escape and the title-bar close button all arrive here, so a false answer
    // keeps the window open in every case.
    if (!FormCloseQuery(r))
        return;
    FormClose();
    // The result comes from m_girisKabul, not r: an OK that ends in the update wizard,
    // UygulamaBitir or GirisSiz still closes as Rejected.
    QDialog::done(m_girisKabul ? QDialog::Accepted : QDialog::Rejected);
}

void TfrmGirisEkrani::btnHayirClick() { reject(); }

void TfrmGirisEkrani::lblPortKontrolClick()
{
    QString host;
    // These defaults apply when reading the settings throws; an empty host then becomes 127.0.0.1.
    int port = TProperties::VarsayilanPort;
    try {
        host = m_ayarlar.HostName();
        port = m_ayarlar.Port();
    } catch (const std::exception &) {
        // A broken setting shows as a closed port.
    }
    if (host.isEmpty())
        host = QStringLiteral("127.0.0.1");
    TfrmTransfer frm(host, TfrmTransfer::ZeqPortu, port, this);
    frm.exec();
}

void TfrmGirisEkrani::LinkLabelClick()
{
    // Remote support is started with the path of the settings file.
    uzakDestekBaslat(ayarDosyasi());
}
