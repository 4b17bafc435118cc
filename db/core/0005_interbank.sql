-- The bank's placements with other banks (current accounts, savings and
-- deposits held at commercial banks or other BPRs): accounts, their
-- transactions, accrued interest and allowance. Run inside the core-banking
-- database; re-runnable (CREATE TABLE IF NOT EXISTS only).

-- Placements. nasabah_id = the counterparty bank as a customer of this bank;
-- jenis_aba = kind of placement ('10' current account, '20' savings,
-- '30' deposit); sandi_bpr = the counterparty's BPR code (blank for a
-- commercial bank; its first 6 characters are the regulator's bank code),
-- sandi_bank = the commercial bank's code; saldo_akhir_pokok = balance now
-- (the balance at a date is ABAGetSaldoAkhir); tgl_tutup NULL while open.
CREATE TABLE IF NOT EXISTS `aba` (
  `no_rekening`       VARCHAR(30)   NOT NULL,
  `nasabah_id`        VARCHAR(20)   NOT NULL DEFAULT '',
  `kode_kantor`       VARCHAR(10)   NOT NULL,
  `verifikasi`        TINYINT       NOT NULL DEFAULT 0,
  `tgl_register`      DATE          NOT NULL,
  `jenis_aba`         VARCHAR(2)    NOT NULL DEFAULT '',
  `sandi_bpr`         VARCHAR(20)   NOT NULL DEFAULT '',
  `sandi_bank`        VARCHAR(6)    NOT NULL DEFAULT '',
  `suku_bunga`        DECIMAL(12,6) NOT NULL DEFAULT 0,
  `saldo_akhir_pokok` DECIMAL(24,6) NOT NULL DEFAULT 0,
  `tgl_jt`            DATE          NULL DEFAULT NULL,
  `tgl_tutup`         DATE          NULL DEFAULT NULL,
  PRIMARY KEY (`no_rekening`),
  KEY `idx_aba_kantor` (`kode_kantor`),
  KEY `idx_aba_register` (`tgl_register`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Placement transactions: hundreds of my_kode_trans 1 = funds placed
-- (balance up), 2 = funds withdrawn (balance down).
CREATE TABLE IF NOT EXISTS `abatrans` (
  `abatrans_id`   BIGINT        NOT NULL AUTO_INCREMENT,
  `no_rekening`   VARCHAR(30)   NOT NULL,
  `tgl_trans`     DATE          NOT NULL,
  `my_kode_trans` INT           NOT NULL DEFAULT 0,
  `kode_trans`    VARCHAR(10)   NOT NULL DEFAULT '',
  `pokok`         DECIMAL(24,6) NOT NULL DEFAULT 0,
  `kode_kantor`   VARCHAR(10)   NOT NULL DEFAULT '',
  `keterangan`    VARCHAR(255)  NOT NULL DEFAULT '',
  PRIMARY KEY (`abatrans_id`),
  KEY `idx_abatrans_rek_tgl` (`no_rekening`, `tgl_trans`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Interest of deposit placements: per account and date, the interest
-- received (bunga) and the interest accrued but not yet received (pyad);
-- the core writes a row at each month end.
CREATE TABLE IF NOT EXISTS `deptrans_bunga_aba` (
  `id`          BIGINT        NOT NULL AUTO_INCREMENT,
  `no_rekening` VARCHAR(30)   NOT NULL,
  `tgl_trans`   DATE          NOT NULL,
  `bunga`       DECIMAL(24,6) NOT NULL DEFAULT 0,
  `pyad`        DECIMAL(24,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `idx_deptrans_bunga_aba_rek_tgl` (`no_rekening`, `tgl_trans`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Allowance on placements per account and process date (month end): ppapwd
-- under the old rule, ckpn under impairment accounting.
CREATE TABLE IF NOT EXISTS `aba_ppapwd` (
  `tgl_proses`  DATE          NOT NULL,
  `no_rekening` VARCHAR(30)   NOT NULL,
  `kolek`       TINYINT       NOT NULL DEFAULT 1,
  `ppapwd`      DECIMAL(24,6) NOT NULL DEFAULT 0,
  `ckpn`        DECIMAL(24,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (`tgl_proses`, `no_rekening`),
  KEY `idx_aba_ppapwd_rek_tgl` (`no_rekening`, `tgl_proses`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
