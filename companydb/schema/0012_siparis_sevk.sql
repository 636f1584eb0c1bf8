-- Shipping and cancelling order balances: the requests representatives file against open ERP
-- order lines ("SEVK" ship, "IPTAL" cancel), open ('A') until the office handles them ('K').
CREATE TABLE IF NOT EXISTS tb_siparisbakiyeislem (
    inc_key_no         INTEGER PRIMARY KEY AUTOINCREMENT,
    cari_kod           VARCHAR(35) NOT NULL DEFAULT '' COLLATE NOCASE,
    islem_tarih        DATETIME,
    stok_kodu          VARCHAR(35) NOT NULL DEFAULT '' COLLATE NOCASE,
    siparis_no         VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    kalan_miktar       FLOAT NOT NULL DEFAULT 0,
    islem              VARCHAR(5) NOT NULL DEFAULT '' COLLATE NOCASE,
    durum              CHAR(1) NOT NULL DEFAULT 'A' COLLATE NOCASE,
    kapatan_kullanici  VARCHAR(15) NOT NULL DEFAULT '',
    kapatma_tarihi     DATETIME
);

CREATE INDEX IF NOT EXISTS IX_SIPARISBAKIYEISLEM_DURUM ON tb_siparisbakiyeislem (durum, cari_kod);

-- The transfer looks for an ERP order carrying the client's order number before it writes one.
CREATE INDEX IF NOT EXISTS IX_SIPAMAS_ACIKLAMA ON TBLSIPAMAS (ACIKLAMA);

-- Open order lines of a customer, newest first.
CREATE INDEX IF NOT EXISTS IX_SIPATRA_CARI ON TBLSIPATRA (STHAR_CARIKOD, STHAR_HTUR);

-- "Müşteri Sipariş Rehberi": the ERP orders that still have an open line, with the customer.
DROP VIEW IF EXISTS VW_MUSTERI_SIPARIS;
CREATE VIEW VW_MUSTERI_SIPARIS AS
SELECT M.FATIRS_NO, M.CARI_KODU AS CARI_KOD, IFNULL(C.CARI_ISIM, '') AS CARI_ISIM, M.TARIH
  FROM TBLSIPAMAS M
  LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = M.CARI_KODU
 WHERE M.FTIRSIP = '6'
   AND EXISTS (SELECT 1 FROM TBLSIPATRA T
                WHERE T.FISNO = M.FATIRS_NO AND T.STHAR_FTIRSIP = M.FTIRSIP
                  AND T.STHAR_HTUR = 'H' AND T.STHAR_GCMIK > T.FIRMA_DOVTUT);
