-- At most one open request per order line and kind: a second request for the same line updates
-- the first, and two office users' waybills cannot list (and ship) one line twice. Older files
-- may hold such pairs: the newest stays open, the others are closed as duplicates.
UPDATE tb_siparisbakiyeislem
   SET durum = 'K', kapatan_kullanici = 'MUKERRER', kapatma_tarihi = GETDATE()
 WHERE durum = 'A'
   AND inc_key_no NOT IN (SELECT MAX(inc_key_no) FROM tb_siparisbakiyeislem
                           WHERE durum = 'A' GROUP BY cari_kod, siparis_no, stok_kodu, islem);

CREATE UNIQUE INDEX IF NOT EXISTS UX_SIPARISBAKIYEISLEM_ACIK
    ON tb_siparisbakiyeislem (cari_kod, siparis_no, stok_kodu, islem) WHERE durum = 'A';
