/*
 * Owns the session's single database connection, checks a login against it and keeps a presence
 * link to the service host alive. When the settings name a server, baglan builds an ODBC
 * connection from them; otherwise it opens the embedded company file given earlier through
 * setGomuluSirket, so that call must come before the login. KullaniciGirisTest connects, resets
 * the shared session user and rights, runs the login procedure and fills both from its row. After
 * the login, varlikBaslat announces presence and starts a one-minute timer that keeps the link
 * alive or announces again; kapat and the destructor stop all of it.
 */
#include "session/TDataListeModul.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "session/TVarlikBaglantisi.h"
#include "common/Yardimci.h"
#include "server/DbError.h"
#include "server/Query.h"
#include <QCoreApplication>
#include <QTimer>

namespace {
// Shown when a reconnect fails, just before uygulamaBitmeli asks the program to end.
const QString BaglantiKoptu = QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz");
// Port of the presence service on the service host, which is the database host.
constexpr int VarlikPortu = 10255;
} // namespace

// The timer and the presence link are children of this object, so Qt deletes them with it; the
// settings and the user are held by reference and must outlive the module.
TDataListeModul::TDataListeModul(TProperties &ayarlar, TProgramUser &kullanici, QObject *parent)
    : QObject(parent), tmrKontrol(new QTimer(this)), TCPClient(new TVarlikBaglantisi(this)), m_ayarlar(ayarlar),
      m_kullanici(kullanici)
{
    // 60000 ms: the presence link is checked once a minute.
    tmrKontrol->setInterval(60000);
    connect(tmrKontrol, &QTimer::timeout, this, &TDataListeModul::tmrKontrolTimer);
}

TDataListeModul::~TDataListeModul() { kapat(); }

void TDataListeModul::setGomuluSirket(const QString &dosya, TGomuluKurulum kurulum)
{
    // Only stored here; baglan uses it when no server is defined, and BaglantiKontrol uses it to
    // reopen an embedded connection.
    m_gomuluDosya = dosya;
    m_gomuluKurulum = std::move(kurulum);
}

TConnection &TDataListeModul::dbSirket()
{
    // Throws instead of handing out a null reference when no login has connected yet.
    if (!m_db)
        throw TDbError(QStringLiteral("Bağlantı"), QString(), QStringLiteral("Veritabanı bağlantısı kurulmadı"), true);
    return *m_db;
}

bool TDataListeModul::baglantiAcik() const { return m_db && m_db->isOpen(); }

bool TDataListeModul::baglan(const QString &kullaniciKodu)
{
    // Closes an earlier connection first; the TConnection object itself is replaced further down.
    if (m_db)
        m_db->close();
    // Runs pending non-input events, such as repaints, before a connect that may block.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        if (m_ayarlar.sunucuTanimli()) {
            const auto ayar = m_ayarlar.baglantiAyarlari(
                connectionApplicationName(kullaniciKodu, m_kullanici.TerninalNo, ProgramVersiyonu()));
            if (!ayar)
                return false; // empty or undecipherable host
            m_db = std::make_unique<TConnection>(*ayar);
            m_db->open();
        } else {
            // With neither a server nor an embedded file and setup function, the login fails with
            // m_db left as it was.
            if (m_gomuluDosya.isEmpty() || !m_gomuluKurulum)
                return false;
            TConnectionSettings s;
            s.kind = TBaglantiTuru::Sqlite;
            s.databaseFile = m_gomuluDosya;
            m_db = std::make_unique<TConnection>(s);
            // The setup function opens the embedded connection itself; this code never calls open
            // on it.
            m_gomuluKurulum(*m_db);
        }
    } catch (const std::exception &) {
        if (m_db)
            m_db->close();
        return false;
    }
    // The result is whether the connection is open, so a setup that did not open it also counts as
    // a failure.
    return m_db->isOpen();
}

int TDataListeModul::KullaniciGirisTest(const QString &KullaniciKodu, const QString &KullaniciSifre, bool Kontrol,
                                        int KullaniciTipi)
{
    // With Kontrol false the typed code must equal the terminal's code: terminal "A1" and typed
    // "A2" give 6 before any connection is tried.
    if (!Kontrol && KullaniciKodu != m_kullanici.KullaniciKodu)
        return GirisSonucu::KodUyusmuyor;
    // Connects under the terminal's own code, not the typed one; that code goes into the
    // connection's application name.
    if (!baglan(m_kullanici.KullaniciKodu))
        return GirisSonucu::BaglantiYok;

    // Every attempt starts from a clean session: nothing of an earlier attempt (a refused one, or
    // another login mode) may survive, such as a second customer restriction or a terminal's rights.
    oturumuSifirla();

    // Here an argument of 0 selects the representative branch and any other value the dealer
    // branch.
    const bool temsilci = KullaniciTipi == 0;
    TQuery q(*m_db);
    q.setSql(QStringLiteral("EXEC ap_LoginKontrol :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL"));
    q.setParam(QStringLiteral("GIRISKODU"), KullaniciKodu);
    // The procedure gets SifreOzeti of the typed password, never the typed text.
    q.setParam(QStringLiteral("PASS"), SifreOzeti(KullaniciSifre));
    q.setParam(QStringLiteral("TERMINALNO"), m_kullanici.TerninalNo);
    q.setParam(QStringLiteral("ISPLASIYER"), temsilci);
    q.setParam(QStringLiteral("ISKONTROL"), Kontrol);
    const TRecordSet rs = q.open();
    // No row gives 8; the session stays in the reset state.
    if (rs.isEmpty())
        return GirisSonucu::TerminalYok;

    // SONUC is returned unchanged, but the session fields below are filled from the row whatever
    // its value; the caller decides by the code.
    const int sonuc = int(rs.asInteger(QStringLiteral("SONUC")));
    if (!temsilci) {
        m_kullanici.KullaniciTipi = 0;
        m_kullanici.Durumu = rs.asString(QStringLiteral("CARIDURUM"));
        m_kullanici.Plasiyermi = QStringLiteral("H");
        m_kullanici.PlasiyerKodu.clear();
        m_kullanici.CepIsk = false;
        m_kullanici.CariPlasiyerKodu = rs.asString(QStringLiteral("PLSKODU"));
        m_kullanici.KargoLimitAktif = rs.asBool(QStringLiteral("IS_KARGOLIMIT"));
        // Rights are looked up under the typed code as customer code and the terminal number.
        haklariYukle(KullaniciKodu, m_kullanici.TerninalNo);
    } else {
        m_kullanici.TicarisetUser = rs.asString(QStringLiteral("NETSISADI"));
        m_kullanici.TicarisetPassword = Base64Decode(rs.asString(QStringLiteral("NETSISFIFRE")));
        m_kullanici.Plasiyermi = QStringLiteral("E");
        m_kullanici.PlasiyerKodu = KullaniciKodu;
        // Representative sessions always run as terminal 1, which the presence line then reports.
        m_kullanici.TerninalNo = 1;
        m_kullanici.KullaniciTipi = int(rs.asInteger(QStringLiteral("KULLANICITIPI")));
        // The reset emptied this list, so each login leaves exactly one entry.
        m_kullanici.PlasiyerCariKisit.append(rs.asString(QStringLiteral("PLSKISIT")));
        m_kullanici.CariPlasiyerKodu = rs.asString(QStringLiteral("PLSKODU"));
        m_kullanici.CepIsk = rs.asBool(QStringLiteral("ISK_ISACTIVE"));
        m_kullanici.CepIskKisit = rs.asBool(QStringLiteral("ISKKISIT_ISACTIVE"));
        // Representatives may always order; their rights stay at the reset defaults, which allow
        // everything.
        m_kullanici.SiparisGecebilme = true;
    }
    return sonuc;
}

void TDataListeModul::oturumuSifirla()
{
    // Who and where come from the installation (or the demo login window), not from the answer.
    TProgramUser temiz;
    temiz.KullaniciKodu = m_kullanici.KullaniciKodu;
    temiz.TerninalNo = m_kullanici.TerninalNo;
    // Assigning to the shared object lets every reader of the session user see the reset.
    m_kullanici = temiz;
    // Restores the defaults: every right allowed.
    m_haklar = TKullaniciHaklari();
}

void TDataListeModul::haklariYukle(const QString &cariKodu, int terminal)
{
    const TRecordSet rs = openQuery(
        *m_db,
        QStringLiteral("SELECT SIPARIS_GECME,HAREKET_GORME,YASLANDIRMA_GORME,POS_KULLANIM,BEKLEMEVRAK_GORME,"
                       "ENCOKSATAN_GORME,ISNULL(REPXPERT_GORME,'') AS REPXPERT_GORME") +
            QStringLiteral(" FROM dbo.TB_CARIYETKI WHERE CARIKOD = :CARIKOD AND TERMINALNO = :TERMINALNO"),
        {{QStringLiteral("CARIKOD"), cariKodu}, {QStringLiteral("TERMINALNO"), terminal}});
    // Without a row for this customer and terminal, everything stays allowed, including orders.
    if (rs.isEmpty()) {
        m_kullanici.SiparisGecebilme = true;
        return;
    }
    m_kullanici.SiparisGecebilme = rs.asBool(QStringLiteral("SIPARIS_GECME"));
    m_haklar.hareketGorme = rs.asBool(QStringLiteral("HAREKET_GORME"));
    m_haklar.yaslandirmaGorme = rs.asBool(QStringLiteral("YASLANDIRMA_GORME"));
    m_haklar.posKullanim = rs.asBool(QStringLiteral("POS_KULLANIM"));
    m_haklar.bekleyenEvrakGorme = rs.asBool(QStringLiteral("BEKLEMEVRAK_GORME"));
    m_haklar.enCokSatanGorme = rs.asBool(QStringLiteral("ENCOKSATAN_GORME"));
    m_haklar.repxpertGorme = rs.asBool(QStringLiteral("REPXPERT_GORME"));
}

bool TDataListeModul::BaglantiKontrol()
{
    bool tamam = false;
    if (m_db) {
        m_db->close();
        try {
            // An embedded connection is reopened through the setup function, as in baglan; a
            // server connection just reopens.
            if (m_db->kind() == TBaglantiTuru::Sqlite && m_gomuluKurulum)
                m_gomuluKurulum(*m_db);
            else
                m_db->open();
            tamam = m_db->isOpen();
        } catch (const std::exception &) {
            tamam = false;
        }
    }
    // Also false when no connection object exists yet, which likewise ends the program.
    if (!tamam) {
        MesajGoster(BaglantiKoptu, 2);
        Q_EMIT uygulamaBitmeli();
    }
    // Presence is announced again whenever the link is down, even after a failed reconnect.
    if (!TCPClient->bagliMi())
        AppUserKontrol();
    return tamam;
}

QString TDataListeModul::duyuruSatiri() const
{
    // Representatives are announced by their own code, dealers by the working customer.
    const QString kod = m_kullanici.temsilciMi() ? m_kullanici.PlasiyerKodu : m_kullanici.CariKodu;
    return TVarlikBaglantisi::duyuruSatiri(kod, m_kullanici.TerninalNo, ProgramVersiyonu());
}

void TDataListeModul::AppUserKontrol()
{
    // Under ZEQHost presence is never announced.
    if (m_ayarlar.ZEQHost)
        return;
    // Every exception here is swallowed, so a failed announcement leaves the login and the timer
    // untouched.
    try {
        const QString host = m_ayarlar.ServisHost();
        // A missing or undecipherable host leaves the link down; the next timer tick tries again.
        if (host.isEmpty())
            return;
        TCPClient->setSunucu(host, VarlikPortu);
        TCPClient->duyur(duyuruSatiri());
    } catch (...) {
        // Presence never bothers the user.
    }
}

void TDataListeModul::varlikBaslat()
{
    if (m_ayarlar.ZEQHost)
        return;
    // Announces once at once; the timer then repeats the check every minute.
    AppUserKontrol();
    tmrKontrol->start();
}

void TDataListeModul::tmrKontrolTimer()
{
    // A live link only gets a keep-alive; a dropped one is announced again from scratch.
    if (TCPClient->bagliMi())
        TCPClient->canliTut();
    else
        AppUserKontrol();
}

void TDataListeModul::kapat()
{
    // The timer is stopped first, so no tick can reopen the link after it is cut.
    tmrKontrol->stop();
    TCPClient->kes();
    if (m_db)
        m_db->close();
}
