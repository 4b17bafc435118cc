-- Core-banking tables that the working database also has. Their common columns
-- come from the working database's migration 0002_shared_tables.sql, which the
-- installer runs first (so the two can never drift apart, and `mirel-cli init-db
-- --shared-tables views` finds every column it expects). This file only adds
-- what the core-banking system uses beside them; every added column has a
-- default, so the updatable views of `parameter` and `user` keep accepting the
-- program's writes.
--
-- Run inside the core-banking database after 0002_shared_tables.sql; names are
-- unqualified. Re-runnable: IF NOT EXISTS throughout.

ALTER TABLE `transaksi_master`
  ADD COLUMN IF NOT EXISTS `no_bukti` VARCHAR(30)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `uraian`   VARCHAR(255) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `modul`    VARCHAR(10)  NOT NULL DEFAULT '';

ALTER TABLE `transaksi_detail`
  ADD COLUMN IF NOT EXISTS `keterangan` VARCHAR(255) NOT NULL DEFAULT '';

-- Product transactions carry their office, for the per-office month-end sums.
ALTER TABLE `tabtrans`
  ADD COLUMN IF NOT EXISTS `kode_kantor` VARCHAR(10)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `keterangan`  VARCHAR(255) NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS `idx_tabtrans_tgl` (`tgl_trans`);

ALTER TABLE `deptrans`
  ADD COLUMN IF NOT EXISTS `bunga_trans` DECIMAL(24,6) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `pajak_trans` DECIMAL(24,6) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `kode_kantor` VARCHAR(10)   NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `keterangan`  VARCHAR(255)  NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS `idx_deptrans_tgl` (`tgl_trans`);

ALTER TABLE `kretrans`
  ADD COLUMN IF NOT EXISTS `denda`       DECIMAL(24,6) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `kode_kantor` VARCHAR(10)   NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `keterangan`  VARCHAR(255)  NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS `idx_kretrans_tgl` (`tgl_trans`);
