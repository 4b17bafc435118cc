-- Savings and time deposits of the core-banking system. Balances at a date
-- come from the transaction tables tabtrans and deptrans
-- (0001_shared_tables.sql); these tables hold the accounts. Run inside the
-- core-banking database; re-runnable (CREATE TABLE IF NOT EXISTS only).
--
-- abp separates the bank's own customers (0) from other banks (1): the first
-- are reported as savings and deposits, the second as funds of other banks.

-- Savings accounts. verifikasi 1 = verified; tgl_register = opening date;
-- tgl_tutup = closing date (NULL while open); saldo_akhir = the balance now,
-- kept by the core's posting (the balance at a date is TabGetSaldoAkhir).
CREATE TABLE IF NOT EXISTS `tabung` (
  `no_rekening`  VARCHAR(30)   NOT NULL,
  `nasabah_id`   VARCHAR(20)   NOT NULL,
  `kode_kantor`  VARCHAR(10)   NOT NULL,
  `kode_produk`  VARCHAR(10)   NOT NULL DEFAULT '',
  `verifikasi`   TINYINT       NOT NULL DEFAULT 0,
  `abp`          TINYINT       NOT NULL DEFAULT 0,
  `tgl_register` DATE          NOT NULL,
  `suku_bunga`   DECIMAL(12,6) NOT NULL DEFAULT 0,
  `saldo_akhir`  DECIMAL(24,6) NOT NULL DEFAULT 0,
  `tgl_tutup`    DATE          NULL DEFAULT NULL,
  PRIMARY KEY (`no_rekening`),
  KEY `idx_tabung_nasabah` (`nasabah_id`),
  KEY `idx_tabung_kantor` (`kode_kantor`),
  KEY `idx_tabung_register` (`tgl_register`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Blocks on savings: an amount blocked (pledged, frozen) from tgl_blokir
-- until the day before tgl_buka_blokir (NULL = still blocked). The blocked
-- amount at a date is TabGetSaldoBlokir.
CREATE TABLE IF NOT EXISTS `tabung_blokir` (
  `id`              BIGINT        NOT NULL AUTO_INCREMENT,
  `no_rekening`     VARCHAR(30)   NOT NULL,
  `tgl_blokir`      DATE          NOT NULL,
  `tgl_buka_blokir` DATE          NULL DEFAULT NULL,
  `jumlah_blokir`   DECIMAL(24,6) NOT NULL DEFAULT 0,
  `keterangan`      VARCHAR(255)  NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `idx_tabung_blokir_rek_tgl` (`no_rekening`, `tgl_blokir`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Time deposits, as they stand now: tgl_registrasi = opening date; tgl_mulai
-- and tgl_jt = start and maturity of the current term (moved by each
-- roll-over, see dep_history_perpanjangan); jangka_waktu in months;
-- jml_deposito = nominal; saldo_jam_kredit = part pledged as loan collateral
-- (NULL = none); tgl_tutup = withdrawal date (NULL while open). The balance
-- at a date is DepGetSaldoAkhir.
CREATE TABLE IF NOT EXISTS `deposito` (
  `no_rekening`      VARCHAR(30)   NOT NULL,
  `nasabah_id`       VARCHAR(20)   NOT NULL,
  `kode_kantor`      VARCHAR(10)   NOT NULL,
  `kode_produk`      VARCHAR(10)   NOT NULL DEFAULT '',
  `verifikasi`       TINYINT       NOT NULL DEFAULT 0,
  `abp`              TINYINT       NOT NULL DEFAULT 0,
  `tgl_registrasi`   DATE          NOT NULL,
  `tgl_mulai`        DATE          NOT NULL,
  `tgl_jt`           DATE          NOT NULL,
  `jangka_waktu`     INT           NOT NULL DEFAULT 0,
  `suku_bunga`       DECIMAL(12,6) NOT NULL DEFAULT 0,
  `jml_deposito`     DECIMAL(24,6) NOT NULL DEFAULT 0,
  `saldo_jam_kredit` DECIMAL(24,6) NULL DEFAULT NULL,
  `tgl_tutup`        DATE          NULL DEFAULT NULL,
  PRIMARY KEY (`no_rekening`),
  KEY `idx_deposito_nasabah` (`nasabah_id`),
  KEY `idx_deposito_kantor` (`kode_kantor`),
  KEY `idx_deposito_registrasi` (`tgl_registrasi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Deposit roll-overs: on tgl_perpanjangan the term tgl_registrasi_lama ..
-- tgl_jt_lama at suku_bunga_lama was renewed as tgl_registrasi_baru ..
-- tgl_jt_baru at suku_bunga_baru.
CREATE TABLE IF NOT EXISTS `dep_history_perpanjangan` (
  `id`                  BIGINT        NOT NULL AUTO_INCREMENT,
  `no_rekening`         VARCHAR(30)   NOT NULL,
  `tgl_perpanjangan`    DATE          NOT NULL,
  `tgl_registrasi_baru` DATE          NOT NULL,
  `tgl_jt_baru`         DATE          NOT NULL,
  `suku_bunga_baru`     DECIMAL(12,6) NOT NULL DEFAULT 0,
  `tgl_registrasi_lama` DATE          NOT NULL,
  `tgl_jt_lama`         DATE          NOT NULL,
  `suku_bunga_lama`     DECIMAL(12,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `idx_dep_history_perpanjangan_rek_tgl` (`no_rekening`, `tgl_perpanjangan`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Unamortised deposit costs (fees paid to obtain the deposit), one row per
-- deposit account: fee_awal at opening, fee_saldo not yet amortised.
CREATE TABLE IF NOT EXISTS `dep_accru_fee` (
  `NO_REKENING` VARCHAR(30)   NOT NULL,
  `fee_awal`    DECIMAL(24,6) NOT NULL DEFAULT 0,
  `fee_saldo`   DECIMAL(24,6) NOT NULL DEFAULT 0,
  `tgl_update`  DATE          NULL DEFAULT NULL,
  PRIMARY KEY (`NO_REKENING`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
