-- Content the distributor publishes for its users: messages with their display log, banner and
-- footer pictures, scrolling texts, and the requests users send back.

-- Messages. HEDEF: 'H' everyone, 'B' dealers (CARI_KOD empty = every dealer), 'P' representatives
-- (PLASIYER_KODU empty = every representative); TERMINAL_NO 0 = every terminal. YERI: 'A' shown
-- at login, 'P' offered by the periodic polls. TEKRAR_DAKIKA > 0: a periodic message comes back
-- through the second poll once that many minutes have passed since it was last shown.
CREATE TABLE IF NOT EXISTS TB_REKLAM (
    INCKEYNO       INTEGER PRIMARY KEY,
    TIP            CHAR(1) NOT NULL DEFAULT 'M',
    ACIKLAMA       VARCHAR(1000) NOT NULL DEFAULT '',
    RESIM          BLOB,
    HEDEF          CHAR(1) NOT NULL DEFAULT 'H',
    CARI_KOD       VARCHAR(35) COLLATE NOCASE NOT NULL DEFAULT '',
    PLASIYER_KODU  VARCHAR(35) COLLATE NOCASE NOT NULL DEFAULT '',
    TERMINAL_NO    INTEGER NOT NULL DEFAULT 0,
    YERI           CHAR(1) NOT NULL DEFAULT 'P',
    BASLANGIC      DATETIME,
    BITIS          DATETIME,
    TEKRAR_DAKIKA  INTEGER NOT NULL DEFAULT 0,
    AKTIF          CHAR(1) NOT NULL DEFAULT 'E'
);

-- One row per message, terminal and addressee once the message was shown by a poll.
CREATE TABLE IF NOT EXISTS TB_REKLAMDETAY (
    ID               INTEGER PRIMARY KEY,
    reklam_id        INTEGER NOT NULL,
    terminal_no      INTEGER NOT NULL,
    musteri_id       VARCHAR(35) COLLATE NOCASE NOT NULL,
    GOSTERIM_ZAMANI  DATETIME DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
CREATE INDEX IF NOT EXISTS IX_REKLAMDETAY ON TB_REKLAMDETAY (reklam_id, terminal_no, musteri_id);

-- Banner ('L' left, 'R' right) and footer ('F') pictures. ISLINK 'A': a search for ARAMATEXT and
-- MARKA; 'W': the web page LINK.
CREATE TABLE IF NOT EXISTS TB_BANNER (
    INCKEYNO     INTEGER PRIMARY KEY,
    YER          CHAR(1) NOT NULL,
    RESIM        BLOB,
    ARAMATEXT    VARCHAR(100) NOT NULL DEFAULT '',
    MARKA        VARCHAR(30) COLLATE NOCASE NOT NULL DEFAULT '',
    LINK         VARCHAR(300) NOT NULL DEFAULT '',
    ISLINK       CHAR(1) NOT NULL DEFAULT 'A',
    STOKKODU     VARCHAR(35) COLLATE NOCASE NOT NULL DEFAULT '',
    URETICIKODU  VARCHAR(35) COLLATE NOCASE NOT NULL DEFAULT '',
    AKTIF        CHAR(1) NOT NULL DEFAULT 'E'
);

-- Scrolling texts, addressed like the messages; SURE: seconds a text stays.
CREATE TABLE IF NOT EXISTS TB_YURUYENYAZI (
    ID             INTEGER PRIMARY KEY,
    YAZI           VARCHAR(500) NOT NULL,
    SURE           INTEGER NOT NULL DEFAULT 20,
    HEDEF          CHAR(1) NOT NULL DEFAULT 'H',
    CARI_KOD       VARCHAR(35) COLLATE NOCASE NOT NULL DEFAULT '',
    PLASIYER_KODU  VARCHAR(35) COLLATE NOCASE NOT NULL DEFAULT '',
    SIRA           INTEGER NOT NULL DEFAULT 0,
    AKTIF          CHAR(1) NOT NULL DEFAULT 'E'
);

-- Requests and suggestions written from the "İstek Öneri" window.
CREATE TABLE IF NOT EXISTS TB_ISTEKSIKAYET (
    ID            INTEGER PRIMARY KEY,
    CARI_KOD      VARCHAR(35) COLLATE NOCASE NOT NULL,
    KAYITID       VARCHAR(35) COLLATE NOCASE NOT NULL,
    MESSAGE       VARCHAR(4000) NOT NULL,
    KAYIT_ZAMANI  DATETIME DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
