-- Views of the core-banking database. Run inside the core-banking database;
-- re-runnable (CREATE OR REPLACE). SQL SECURITY INVOKER: readers need rights
-- on the tables, not on the view's definer, who may be dropped.

-- Customers to report as counterparties: every customer holding a verified
-- account that is open now — a loan with principal outstanding, a savings
-- or deposit account not closed (own customers and other banks alike), or a
-- placement with a balance. One row per customer. The counterparty import
-- reads it unqualified from the working database, which therefore needs a
-- view of the same name onto this one.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW `view_nasabah_id` AS
  SELECT `nasabah_id` AS `no_cif` FROM `kredit`
   WHERE `verifikasi` = 1 AND `pokok_saldo_akhir` > 0
  UNION
  SELECT `nasabah_id` FROM `tabung`
   WHERE `verifikasi` = 1 AND `tgl_tutup` IS NULL
  UNION
  SELECT `nasabah_id` FROM `deposito`
   WHERE `verifikasi` = 1 AND `tgl_tutup` IS NULL
  UNION
  SELECT `nasabah_id` FROM `aba`
   WHERE `verifikasi` = 1 AND `saldo_akhir_pokok` > 0 AND `nasabah_id` <> '';

-- The bank's own depositors: customers with at least one verified savings
-- or deposit account of their own (abp 0), with the customer kind
-- (jenis_debitur '0' = individual). Whether they hold a balance at a date is
-- get_saldo_simpanan_nasabah's matter; the depositor counts of the customer
-- and savings-product form start from here.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW `view_nasabah_penyimpan` AS
  SELECT n.`nasabah_id`, n.`jenis_debitur`
    FROM `nasabah` n
   WHERE n.`nasabah_id` IN (SELECT `nasabah_id` FROM `tabung`
                             WHERE `verifikasi` = 1 AND `abp` = 0
                            UNION
                            SELECT `nasabah_id` FROM `deposito`
                             WHERE `verifikasi` = 1 AND `abp` = 0);
