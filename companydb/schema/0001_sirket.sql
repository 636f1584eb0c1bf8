-- Company side of the business schema: settings, regions, representatives, customers,
-- discount conditions and dealer terminal rights.
-- Types are the subset SQL Server shares: VARCHAR, CHAR, INTEGER, FLOAT, DATETIME (stored as
-- ISO text 'YYYY-MM-DD HH:MM:SS'). Flags compared with 'E' are CHAR(1) 'E'/'H'; flags the client
-- reads as Booleans are INTEGER 0/1 (bit columns on the server). Code columns compare without
-- regard to case, as on the server.

-- Company settings: one row, read with "select * from tb_ayarlar".
CREATE TABLE TB_AYARLAR (
    ID                  INTEGER PRIMARY KEY,
    FIRMAUNVAN          VARCHAR(120) NOT NULL DEFAULT '',
    PRG_BASLIK          VARCHAR(100) NOT NULL DEFAULT '',
    PRG_BILGI           VARCHAR(200) NOT NULL DEFAULT '',
    WEBADRESI           VARCHAR(200) NOT NULL DEFAULT '',
    teccat_adres        VARCHAR(250) NOT NULL DEFAULT '',
    SERINO              VARCHAR(5) NOT NULL DEFAULT '',
    VERSIYON            VARCHAR(20) NOT NULL DEFAULT '',
    SERIOTOGELSIN       CHAR(1) NOT NULL DEFAULT 'H',
    MUHASEBEONAY        CHAR(1) NOT NULL DEFAULT 'H',
    YASLANDIRMACIKSIN   CHAR(1) NOT NULL DEFAULT 'H',
    SIPARIS_UYARISI     CHAR(1) NOT NULL DEFAULT 'H',
    YAZIHIZI            INTEGER NOT NULL DEFAULT 100,
    WEBOEM              INTEGER NOT NULL DEFAULT 0,
    BANNER_SURE         INTEGER NOT NULL DEFAULT 10,
    BANNER_TEKRAR       INTEGER NOT NULL DEFAULT 10,
    ALTBANNER           CHAR(1) NOT NULL DEFAULT 'H',
    USTBANNER           CHAR(1) NOT NULL DEFAULT 'H',
    YURUYENYAZI         CHAR(1) NOT NULL DEFAULT 'H',
    YAZI_TEKRAR         INTEGER NOT NULL DEFAULT 1,
    ISSIPARISBAKIYE     INTEGER NOT NULL DEFAULT 0,
    SUBE_KODU           INTEGER NOT NULL DEFAULT 0,
    DEPO_KODU           INTEGER NOT NULL DEFAULT 0,
    vtsunucu_dbase      VARCHAR(50) NOT NULL DEFAULT '',
    ISK1NAME            VARCHAR(30) NOT NULL DEFAULT 'İSK 1',
    ISK2NAME            VARCHAR(30) NOT NULL DEFAULT 'İSK 2',
    ISK3NAME            VARCHAR(30) NOT NULL DEFAULT 'İSK 3',
    ISK4NAME            VARCHAR(30) NOT NULL DEFAULT 'İSK 4',
    ISK5NAME            VARCHAR(30) NOT NULL DEFAULT 'İSK 5',
    ISK6NAME            VARCHAR(30) NOT NULL DEFAULT 'İSK 6',
    ISK7NAME            VARCHAR(30) NOT NULL DEFAULT 'İSK 7',
    KMPISKONTOSU        VARCHAR(30) NOT NULL DEFAULT '',
    CEPISKNAME          VARCHAR(30) NOT NULL DEFAULT '',
    SANALPOS_ISACTIVE   INTEGER NOT NULL DEFAULT 0,
    SANALPOS_WEB_ADRES  VARCHAR(250) NOT NULL DEFAULT '',
    POS_IMAGE           BLOB,
    DOVIZ_ISVISIBLE     INTEGER NOT NULL DEFAULT 0,
    HDOKUM_ISPASSWORD   INTEGER NOT NULL DEFAULT 0,
    ISIRSALIYE          INTEGER NOT NULL DEFAULT 0,
    FATURA_KILIT        INTEGER NOT NULL DEFAULT 0,
    FATURA_MESAJ        VARCHAR(250) NOT NULL DEFAULT '',
    TUM_KILIT           INTEGER NOT NULL DEFAULT 0,
    TUM_MESAJ           VARCHAR(250) NOT NULL DEFAULT '',
    ISSEPETSORGU        INTEGER NOT NULL DEFAULT 0,
    ISPRINTCHECK        INTEGER NOT NULL DEFAULT 0,
    ISMINSIPARIS        INTEGER NOT NULL DEFAULT 0,
    ISPLSCHANGE         INTEGER NOT NULL DEFAULT 0,
    IS_SIPARISLIMIT     INTEGER NOT NULL DEFAULT 0,
    SIPARIS_LIMITTUTAR  FLOAT NOT NULL DEFAULT 0,
    SIPARIS_LIMITMESAJ  VARCHAR(250) NOT NULL DEFAULT '',
    IS_KARGOLIMIT       INTEGER NOT NULL DEFAULT 0,
    KARGO_LIMITTUTAR    FLOAT NOT NULL DEFAULT 0,
    KARGO_LIMITMESAJ    VARCHAR(250) NOT NULL DEFAULT '',
    VADE_UYARI          INTEGER NOT NULL DEFAULT 0,
    VADE_ALTLIMIT       FLOAT NOT NULL DEFAULT 0,
    VADE_GECMISGUN      INTEGER NOT NULL DEFAULT 0,
    VADE_MESAJ          VARCHAR(250) NOT NULL DEFAULT '',
    ISBAKIYETAKIBI      INTEGER NOT NULL DEFAULT 0,
    ISKALEMNOT          INTEGER NOT NULL DEFAULT 0,
    COKLUCARI           INTEGER NOT NULL DEFAULT 0,
    PROJE_KODU          VARCHAR(20) NOT NULL DEFAULT '',
    IS_PROJE            INTEGER NOT NULL DEFAULT 0,
    AKTARIM_TIPI        VARCHAR(20) NOT NULL DEFAULT '',
    DEK_SERINO          VARCHAR(5) NOT NULL DEFAULT '',
    IS_AKTARIM          INTEGER NOT NULL DEFAULT 0,
    MUADILVARYOK        INTEGER NOT NULL DEFAULT 0,
    MUADILGELSIN        CHAR(1) NOT NULL DEFAULT 'H',
    EKRAN_KARARTMA      INTEGER NOT NULL DEFAULT 0,
    ISKATALOG           INTEGER NOT NULL DEFAULT 0,
    KATALOG_NAME        VARCHAR(30) NOT NULL DEFAULT 'Repxpert',
    MUSTERIISIM         CHAR(1) NOT NULL DEFAULT 'H',
    FIYATSEKMESI        CHAR(1) NOT NULL DEFAULT 'H',
    -- Address of the OEM price web page ("Oem Fiyatlar" with WEBOEM on).
    OEMWEB_ADRES        VARCHAR(250) NOT NULL DEFAULT ''
);

-- Sales regions of the customers.
CREATE TABLE TB_BOLGE (
    BOLGE_KODU    VARCHAR(10) NOT NULL COLLATE NOCASE PRIMARY KEY,
    KOD_ACIKLAMA  VARCHAR(50) NOT NULL DEFAULT ''
);

-- Representative cards: the box of the main window shows name, mobile and e-mail.
CREATE TABLE TB_PLSKAYIT (
    KOD         VARCHAR(15) NOT NULL COLLATE NOCASE PRIMARY KEY,
    ACIKLAMA    VARCHAR(60) NOT NULL DEFAULT '',
    CEPTEL      VARCHAR(20) NOT NULL DEFAULT '',
    EMAIL       VARCHAR(80) NOT NULL DEFAULT '',
    BOLGE_KODU  VARCHAR(10) NOT NULL DEFAULT ''
);

-- Logins of representatives and office users.
-- KULLANICITIPI: 1 field representative, 2 office sales support, 3 and 4 further kinds whose
-- password is kept with the customer account CARI_KOD (column SIFRE1 of that customer).
-- SIFRE: MD5 of the password's Windows-1254 bytes, 32 upper-case hex digits.
-- PLSKODU: representative in charge (card in TB_PLSKAYIT); PLSKISIT: extra condition line for
-- the representative's customer lookups ("AND ..."), empty for no restriction.
-- NETSISADI / NETSISFIFRE: ERP user and its password in Base64.
-- kl_ columns: the user's result-grid columns (0 hidden, 1 shown, 2 hidden and not offered).
CREATE TABLE TB_PLASIYER (
    PLASIYER_GIRIS_KODU  VARCHAR(15) NOT NULL COLLATE NOCASE PRIMARY KEY,
    PLASIYER_ADI         VARCHAR(60) NOT NULL DEFAULT '',
    SIFRE                VARCHAR(32) NOT NULL DEFAULT '',
    KULLANICITIPI        INTEGER NOT NULL DEFAULT 1,
    PLSKODU              VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    PLSKISIT             VARCHAR(250) NOT NULL DEFAULT '',
    CARI_KOD             VARCHAR(35) NOT NULL DEFAULT '' COLLATE NOCASE,
    NETSISADI            VARCHAR(30) NOT NULL DEFAULT '',
    NETSISFIFRE          VARCHAR(60) NOT NULL DEFAULT '',
    ISK_ISACTIVE         INTEGER NOT NULL DEFAULT 0,
    ISKKISIT_ISACTIVE    INTEGER NOT NULL DEFAULT 0,
    AKTIF                CHAR(1) NOT NULL DEFAULT 'E',
    kl_baslik                 VARCHAR(30) NOT NULL DEFAULT 'SATIŞ FİYATINIZ',
    kl_carpan                 FLOAT NOT NULL DEFAULT 1,
    kl_resim                  INTEGER NOT NULL DEFAULT 1,
    kl_stok_kodu              INTEGER NOT NULL DEFAULT 1,
    kl_stok_adi               INTEGER NOT NULL DEFAULT 1,
    kl_marka                  INTEGER NOT NULL DEFAULT 1,
    kl_arac                   INTEGER NOT NULL DEFAULT 1,
    kl_birim                  INTEGER NOT NULL DEFAULT 1,
    kl_min_siparisadet        INTEGER NOT NULL DEFAULT 1,
    kl_stok_durumu            INTEGER NOT NULL DEFAULT 1,
    kl_bakiye                 INTEGER NOT NULL DEFAULT 1,
    kl_liste_fiyati           INTEGER NOT NULL DEFAULT 1,
    kl_ureticikodu            INTEGER NOT NULL DEFAULT 1,
    kl_stoknot                INTEGER NOT NULL DEFAULT 1,
    kl_isk1                   INTEGER NOT NULL DEFAULT 1,
    kl_isk2                   INTEGER NOT NULL DEFAULT 1,
    kl_isk3                   INTEGER NOT NULL DEFAULT 1,
    kl_isk4                   INTEGER NOT NULL DEFAULT 1,
    kl_isk5                   INTEGER NOT NULL DEFAULT 1,
    kl_isk6                   INTEGER NOT NULL DEFAULT 1,
    kl_isk7                   INTEGER NOT NULL DEFAULT 1,
    kl_net_maliyet            INTEGER NOT NULL DEFAULT 1,
    kl_kdv_dahil_net_maliyet  INTEGER NOT NULL DEFAULT 1,
    kl_sizin_fiyatiniz        INTEGER NOT NULL DEFAULT 0,
    kl_muadil                 INTEGER NOT NULL DEFAULT 1,
    kl_tamamlayici            INTEGER NOT NULL DEFAULT 1,
    kl_kampanya_fiyati        INTEGER NOT NULL DEFAULT 0,
    kl_rafkodu                INTEGER NOT NULL DEFAULT 1,
    kl_kampanya               INTEGER NOT NULL DEFAULT 1,
    kl_dovizfiat              INTEGER NOT NULL DEFAULT 1,
    kl_doviztipi              INTEGER NOT NULL DEFAULT 1
);

-- Discount conditions: a customer's KOSUL_KODU selects the rates of its brand row (or of the
-- row with an empty MARKA when the brand has none).
CREATE TABLE TB_KOSUL (
    KOSUL_KODU  VARCHAR(15) NOT NULL COLLATE NOCASE PRIMARY KEY,
    ACIKLAMA    VARCHAR(60) NOT NULL DEFAULT ''
);

CREATE TABLE TB_KOSULDETAY (
    KOSUL_KODU  VARCHAR(15) NOT NULL COLLATE NOCASE,
    MARKA       VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    ISK1        FLOAT NOT NULL DEFAULT 0,
    ISK2        FLOAT NOT NULL DEFAULT 0,
    ISK3        FLOAT NOT NULL DEFAULT 0,
    ISK4        FLOAT NOT NULL DEFAULT 0,
    PRIMARY KEY (KOSUL_KODU, MARKA)
);

-- Customer accounts.
-- CARI_DURUMU: 'B' locked for invoicing, 'C' locked for everything, '' open.
-- ISKONTO1..3: the customer's own discount chain in percent; CARICARPAN: price multiplier.
-- AYNICARI: accounts with the same non-empty key belong to one firm.
-- SIFRE1..SIFRE8: password digest per terminal number (MD5, 32 upper-case hex digits).
-- kl_ columns: the dealer's result-grid columns, as in TB_PLASIYER.
CREATE TABLE TB_CARISABIT (
    CARI_KOD        VARCHAR(35) NOT NULL COLLATE NOCASE PRIMARY KEY,
    CARI_ISIM       VARCHAR(120) NOT NULL DEFAULT '',
    YETKILI         VARCHAR(60) NOT NULL DEFAULT '',
    ADRES1          VARCHAR(120) NOT NULL DEFAULT '',
    ADRES2          VARCHAR(120) NOT NULL DEFAULT '',
    IL              VARCHAR(30) NOT NULL DEFAULT '',
    ILCE            VARCHAR(30) NOT NULL DEFAULT '',
    POSTA_KODU      VARCHAR(10) NOT NULL DEFAULT '',
    TEL1            VARCHAR(20) NOT NULL DEFAULT '',
    TEL2            VARCHAR(20) NOT NULL DEFAULT '',
    FAKS            VARCHAR(20) NOT NULL DEFAULT '',
    EMAIL           VARCHAR(80) NOT NULL DEFAULT '',
    VERGI_DAIRESI   VARCHAR(40) NOT NULL DEFAULT '',
    VERGI_NO        VARCHAR(15) NOT NULL DEFAULT '',
    BOLGE_KODU      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    PLASIYER_KODU   VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    KOSUL_KODU      VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    ISKONTO1        FLOAT NOT NULL DEFAULT 0,
    ISKONTO2        FLOAT NOT NULL DEFAULT 0,
    ISKONTO3        FLOAT NOT NULL DEFAULT 0,
    CARICARPAN      FLOAT NOT NULL DEFAULT 1,
    VADE_GUNU       INTEGER NOT NULL DEFAULT 0,
    RISK_LIMITI     FLOAT NOT NULL DEFAULT 0,
    CARI_DURUMU     CHAR(1) NOT NULL DEFAULT '',
    AYNICARI        VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    IS_KARGOLIMIT   INTEGER NOT NULL DEFAULT 0,
    SIFRE1          VARCHAR(32) NOT NULL DEFAULT '',
    SIFRE2          VARCHAR(32) NOT NULL DEFAULT '',
    SIFRE3          VARCHAR(32) NOT NULL DEFAULT '',
    SIFRE4          VARCHAR(32) NOT NULL DEFAULT '',
    SIFRE5          VARCHAR(32) NOT NULL DEFAULT '',
    SIFRE6          VARCHAR(32) NOT NULL DEFAULT '',
    SIFRE7          VARCHAR(32) NOT NULL DEFAULT '',
    SIFRE8          VARCHAR(32) NOT NULL DEFAULT '',
    KAYIT_TARIHI    DATETIME,
    kl_baslik                 VARCHAR(30) NOT NULL DEFAULT 'SATIŞ FİYATINIZ',
    kl_carpan                 FLOAT NOT NULL DEFAULT 1,
    kl_resim                  INTEGER NOT NULL DEFAULT 1,
    kl_stok_kodu              INTEGER NOT NULL DEFAULT 1,
    kl_stok_adi               INTEGER NOT NULL DEFAULT 1,
    kl_marka                  INTEGER NOT NULL DEFAULT 1,
    kl_arac                   INTEGER NOT NULL DEFAULT 1,
    kl_birim                  INTEGER NOT NULL DEFAULT 1,
    kl_min_siparisadet        INTEGER NOT NULL DEFAULT 1,
    kl_stok_durumu            INTEGER NOT NULL DEFAULT 1,
    kl_bakiye                 INTEGER NOT NULL DEFAULT 0,
    kl_liste_fiyati           INTEGER NOT NULL DEFAULT 1,
    kl_ureticikodu            INTEGER NOT NULL DEFAULT 1,
    kl_stoknot                INTEGER NOT NULL DEFAULT 1,
    kl_isk1                   INTEGER NOT NULL DEFAULT 1,
    kl_isk2                   INTEGER NOT NULL DEFAULT 1,
    kl_isk3                   INTEGER NOT NULL DEFAULT 1,
    kl_isk4                   INTEGER NOT NULL DEFAULT 1,
    kl_isk5                   INTEGER NOT NULL DEFAULT 1,
    kl_isk6                   INTEGER NOT NULL DEFAULT 1,
    kl_isk7                   INTEGER NOT NULL DEFAULT 0,
    kl_net_maliyet            INTEGER NOT NULL DEFAULT 1,
    kl_kdv_dahil_net_maliyet  INTEGER NOT NULL DEFAULT 1,
    kl_sizin_fiyatiniz        INTEGER NOT NULL DEFAULT 0,
    kl_muadil                 INTEGER NOT NULL DEFAULT 1,
    kl_tamamlayici            INTEGER NOT NULL DEFAULT 1,
    kl_kampanya_fiyati        INTEGER NOT NULL DEFAULT 0,
    kl_rafkodu                INTEGER NOT NULL DEFAULT 0,
    kl_kampanya               INTEGER NOT NULL DEFAULT 1,
    kl_dovizfiat              INTEGER NOT NULL DEFAULT 0,
    kl_doviztipi              INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX IX_CARISABIT_PLASIYER ON TB_CARISABIT (PLASIYER_KODU);
CREATE INDEX IX_CARISABIT_AYNICARI ON TB_CARISABIT (AYNICARI) WHERE AYNICARI <> '';

-- What one dealer terminal may do; no row means orders allowed and the rest as designed.
CREATE TABLE TB_CARIYETKI (
    CARIKOD            VARCHAR(35) NOT NULL COLLATE NOCASE,
    TERMINALNO         INTEGER NOT NULL,
    SIPARIS_GECME      INTEGER NOT NULL DEFAULT 1,
    HAREKET_GORME      INTEGER NOT NULL DEFAULT 1,
    YASLANDIRMA_GORME  INTEGER NOT NULL DEFAULT 1,
    POS_KULLANIM       INTEGER NOT NULL DEFAULT 1,
    BEKLEMEVRAK_GORME  INTEGER NOT NULL DEFAULT 1,
    ENCOKSATAN_GORME   INTEGER NOT NULL DEFAULT 1,
    REPXPERT_GORME     INTEGER,
    PRIMARY KEY (CARIKOD, TERMINALNO)
);

-- The customer card as the client reads it (passwords and column settings left out).
CREATE VIEW VW_CARI AS
SELECT C.CARI_KOD, C.CARI_ISIM, C.YETKILI, C.ADRES1, C.ADRES2, C.IL, C.ILCE, C.POSTA_KODU,
       C.TEL1, C.TEL2, C.FAKS, C.EMAIL, C.VERGI_DAIRESI, C.VERGI_NO,
       C.BOLGE_KODU, B.KOD_ACIKLAMA, C.PLASIYER_KODU, C.KOSUL_KODU,
       C.ISKONTO1, C.ISKONTO2, C.ISKONTO3, C.CARICARPAN, C.VADE_GUNU, C.RISK_LIMITI,
       C.CARI_DURUMU, C.AYNICARI, C.IS_KARGOLIMIT, C.KAYIT_TARIHI
  FROM TB_CARISABIT C
  LEFT JOIN TB_BOLGE B ON B.BOLGE_KODU = C.BOLGE_KODU;
