-- A customer's basket holds an item once. Two terminals on one basket (a dealer and his
-- representative) adding the same item at the same moment made two rows of it; the client's
-- insert turns into an update of the existing row, and this index refuses the second row
-- whatever writes it. Rows that are already doubled are merged first: the newest row stays,
-- as if the later add had been the update it should have been.
DELETE FROM tb_sepet
 WHERE EXISTS (SELECT 1 FROM tb_sepet N
                WHERE N.cari_kodu = tb_sepet.cari_kodu
                  AND N.stok_kodu = tb_sepet.stok_kodu
                  AND N.inckeyno > tb_sepet.inckeyno);

DROP INDEX IF EXISTS IX_SEPET_STOK;
CREATE UNIQUE INDEX IF NOT EXISTS UX_SEPET_CARI_STOK ON tb_sepet (cari_kodu, stok_kodu);
