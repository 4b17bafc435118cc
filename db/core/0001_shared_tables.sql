-- Core-banking tables that the working database also has (its migration
-- 0002_shared_tables.sql). Every column of that file is here with the same
-- name and type, in the same order, so that `mirel-cli init-db
-- --shared-tables views` can put `SELECT *` views onto these tables and the
-- working database sees everything it expects. Columns only the core-banking
-- system uses come after them and all have defaults, so the updatable views of
-- `parameter` and `user` keep accepting the program's writes.
--
-- Run inside the core-banking database; names are unqualified. Re-runnable:
-- CREATE TABLE IF NOT EXISTS only. Money is DECIMAL(24,6) throughout.

-- Parameter store shared with the core-banking system; reading a missing
-- key inserts its default (INSERT ... ON DUPLICATE KEY UPDATE on id).
CREATE TABLE IF NOT EXISTS `parameter` (
  `id`    VARCHAR(255) NOT NULL,
  `value` TEXT         NOT NULL,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Users. password is the lower-case hex MD5 of the password; level 1 is an
-- administrator, above 1 ordinary users who receive the rights of their group.
-- nama, jabatan, flg_block and tgl_expired feed one CONCAT (the user hint),
-- hence NOT NULL. A user without an expiry date never expires.
CREATE TABLE IF NOT EXISTS `user` (
  `user`                VARCHAR(50)  NOT NULL,
  `password`            VARCHAR(64)  NOT NULL DEFAULT '',
  `user_id`             VARCHAR(20)  NOT NULL,
  `nama`                VARCHAR(100) NOT NULL DEFAULT '',
  `level`               INT          NOT NULL DEFAULT 2,
  `kd_cabang`           VARCHAR(10)  NOT NULL DEFAULT '',
  `flg_block`           CHAR(1)      NOT NULL DEFAULT 'N',
  `tgl_expired`         DATE         NOT NULL DEFAULT '9999-12-31',
  `initial`             VARCHAR(10)  NOT NULL DEFAULT '',
  `user_id_induk`       VARCHAR(20)  NOT NULL DEFAULT '',
  `reg_id_gcm`          VARCHAR(255) NOT NULL DEFAULT '',
  `email`               VARCHAR(100) NOT NULL DEFAULT '',
  `kode_perk_kas`       VARCHAR(20)  NOT NULL DEFAULT '',
  `kode_perk_kas_utama` VARCHAR(20)  NOT NULL DEFAULT '',
  `flag`                INT          NOT NULL DEFAULT 0,
  `ip_address`          VARCHAR(45)  NOT NULL DEFAULT '',
  `jabatan`             VARCHAR(100) NOT NULL DEFAULT '',
  `group_menu`          VARCHAR(30)  NOT NULL DEFAULT '',
  PRIMARY KEY (`user`),
  UNIQUE KEY `uq_user_user_id` (`user_id`),
  KEY `idx_user_group_menu` (`group_menu`, `level`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Password validity periods; the login needs a row with
-- tgl_expired >= the business date.
CREATE TABLE IF NOT EXISTS `user_password` (
  `id`          INT         NOT NULL AUTO_INCREMENT,
  `user`        VARCHAR(50) NOT NULL,
  `password`    VARCHAR(64) NOT NULL DEFAULT '',
  `tgl_expired` DATE        NOT NULL,
  PRIMARY KEY (`id`),
  KEY `idx_user_password_user_tgl` (`user`, `tgl_expired`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Bank identity; the program reads the first row. telp and fax are tested
-- with if(telp="", ...) inside a CONCAT, so never NULL.
CREATE TABLE IF NOT EXISTS `setup` (
  `id`     INT          NOT NULL AUTO_INCREMENT,
  `nama`   VARCHAR(100) NOT NULL DEFAULT '',
  `alamat` VARCHAR(255) NOT NULL DEFAULT '',
  `kota`   VARCHAR(100) NOT NULL DEFAULT '',
  `telp`   VARCHAR(50)  NOT NULL DEFAULT '',
  `fax`    VARCHAR(50)  NOT NULL DEFAULT '',
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Offices. kode_kantor is the office code of the ledger, kode_cabang the branch
-- it belongs to (a branch head has kode_kantor = kode_cabang), sandi_cabang
-- the three-character branch code of the regulator. tgl_mulai NULL means "open
-- since always" (queries test tgl_mulai IS NULL OR tgl_mulai <= period).
CREATE TABLE IF NOT EXISTS `app_kode_kantor` (
  `kode_kantor`      VARCHAR(10)  NOT NULL,
  `kode_cabang`      VARCHAR(10)  NOT NULL DEFAULT '',
  `sandi_cabang`     VARCHAR(3)   NOT NULL DEFAULT '',
  `nama_kantor`      VARCHAR(100) NOT NULL DEFAULT '',
  `nama_database`    VARCHAR(64)  NOT NULL DEFAULT '',
  `nama_area_kerja`  VARCHAR(100) NOT NULL DEFAULT '',
  `alamat_kantor`    VARCHAR(255) NOT NULL DEFAULT '',
  `kota_kantor`      VARCHAR(100) NOT NULL DEFAULT '',
  `nama_pimpinan`    VARCHAR(100) NOT NULL DEFAULT '',
  `jabatan_pimpinan` VARCHAR(100) NOT NULL DEFAULT '',
  `sandi_bank`       VARCHAR(10)  NOT NULL DEFAULT '',
  `sandi_kota_kab`   VARCHAR(10)  NOT NULL DEFAULT '',
  `tlp`              VARCHAR(30)  NOT NULL DEFAULT '',
  `fax`              VARCHAR(30)  NOT NULL DEFAULT '',
  `latitude`         VARCHAR(30)  NOT NULL DEFAULT '',
  `longitude`        VARCHAR(30)  NOT NULL DEFAULT '',
  `tgl_mulai`        DATE         NULL DEFAULT NULL,
  PRIMARY KEY (`kode_kantor`),
  KEY `idx_app_kode_kantor_cabang` (`kode_cabang`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Accounts reserved by core-banking modules; the account picker refuses
-- those of modul 'MOD'.
CREATE TABLE IF NOT EXISTS `app_kode_perk_limit` (
  `modul`     VARCHAR(20) NOT NULL,
  `kode_perk` VARCHAR(20) NOT NULL,
  PRIMARY KEY (`modul`, `kode_perk`),
  KEY `idx_app_kode_perk_limit_perk` (`kode_perk`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Holidays, one row per date.
CREATE TABLE IF NOT EXISTS `hari_libur` (
  `tgl`        DATE         NOT NULL,
  `keterangan` VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (`tgl`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Chart of accounts. g_or_d 'D' = detail account (else general/heading);
-- d_or_k 'D' = debit-normal (else credit-normal); type_perk 'PENDAPATAN' =
-- income. kode_induk is the code of the parent account ('' at the top or when the
-- chart relies on code prefixes only). nama_perk and level_perk feed
-- CONCAT(REPEAT(' ', level_perk*4), nama_perk) in the picker: never NULL.
CREATE TABLE IF NOT EXISTS `perkiraan` (
  `id_perk`          INT           NOT NULL AUTO_INCREMENT,
  `kode_perk`        VARCHAR(20)   NOT NULL,
  `nama_perk`        VARCHAR(150)  NOT NULL DEFAULT '',
  `kode_alternatif`  VARCHAR(20)   NOT NULL DEFAULT '',
  `kode_konsolidasi` VARCHAR(20)   NOT NULL DEFAULT '',
  `type_perk`        VARCHAR(20)   NOT NULL DEFAULT '',
  `d_or_k`           CHAR(1)       NOT NULL DEFAULT '',
  `g_or_d`           CHAR(1)       NOT NULL DEFAULT '',
  `level_perk`       INT           NOT NULL DEFAULT 0,
  `id_induk`         INT           NOT NULL DEFAULT 0,
  `kode_induk`       VARCHAR(20)   NOT NULL DEFAULT '',
  `saldo_awal`       DECIMAL(24,6) NOT NULL DEFAULT 0,
  `saldo_debet`      DECIMAL(24,6) NOT NULL DEFAULT 0,
  `saldo_kredit`     DECIMAL(24,6) NOT NULL DEFAULT 0,
  `saldo_akhir`      DECIMAL(24,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_perk`),
  UNIQUE KEY `uq_perkiraan_kode_perk` (`kode_perk`),
  KEY `idx_perkiraan_kode_induk` (`kode_induk`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Journal headers. kode_jurnal 'CLS' marks the closing journal. modul names
-- the core module that posted the journal (TAB, DEP, KRE, ABA, GL).
-- kode_kantor has no default: a journal without an office would match
-- every office in the closing-journal test (office LIKE CONCAT('%',kode_kantor,'%')).
CREATE TABLE IF NOT EXISTS `transaksi_master` (
  `trans_id`    BIGINT      NOT NULL AUTO_INCREMENT,
  `tgl_trans`   DATE        NOT NULL,
  `kode_kantor` VARCHAR(10) NOT NULL,
  `kode_jurnal` VARCHAR(10) NOT NULL DEFAULT '',
  `no_bukti`    VARCHAR(30) NOT NULL DEFAULT '',
  `uraian`      VARCHAR(255) NOT NULL DEFAULT '',
  `modul`       VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (`trans_id`),
  KEY `idx_transaksi_master_tgl_kantor` (`tgl_trans`, `kode_kantor`),
  KEY `idx_transaksi_master_kantor_tgl` (`kode_kantor`, `tgl_trans`),
  KEY `idx_transaksi_master_jurnal_tgl` (`kode_jurnal`, `tgl_trans`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Journal lines; master_id = transaksi_master.trans_id. No foreign key:
-- these tables are often views or bulk copies of the core-banking tables.
CREATE TABLE IF NOT EXISTS `transaksi_detail` (
  `trans_id`  BIGINT        NOT NULL AUTO_INCREMENT,
  `master_id` BIGINT        NOT NULL,
  `kode_perk` VARCHAR(20)   NOT NULL,
  `debet`     DECIMAL(24,6) NOT NULL DEFAULT 0,
  `kredit`    DECIMAL(24,6) NOT NULL DEFAULT 0,
  `keterangan` VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (`trans_id`),
  KEY `idx_transaksi_detail_master` (`master_id`),
  KEY `idx_transaksi_detail_perk` (`kode_perk`, `master_id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Savings transactions: hundreds of my_kode_trans 1 = credit, 2 = debit.
-- kode_trans is the core's own transaction code (cash deposit, transfer,
-- interest, tax, fee, ...); the money-laundering line map reads it.
CREATE TABLE IF NOT EXISTS `tabtrans` (
  `tabtrans_id`   BIGINT        NOT NULL AUTO_INCREMENT,
  `no_rekening`   VARCHAR(30)   NOT NULL,
  `tgl_trans`     DATE          NOT NULL,
  `my_kode_trans` INT           NOT NULL DEFAULT 0,
  `kode_trans`    VARCHAR(10)   NOT NULL DEFAULT '',
  `pokok`         DECIMAL(24,6) NOT NULL DEFAULT 0,
  `kode_kantor`   VARCHAR(10)   NOT NULL DEFAULT '',
  `keterangan`    VARCHAR(255)  NOT NULL DEFAULT '',
  PRIMARY KEY (`tabtrans_id`),
  KEY `idx_tabtrans_rek_tgl` (`no_rekening`, `tgl_trans`),
  KEY `idx_tabtrans_tgl` (`tgl_trans`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Deposit transactions. pokok_trans may be NULL (interest-only rows in the
-- core system); the balance routine reads it through IFNULL. Hundreds of
-- my_kode_trans: 1 = placement, 2 = withdrawal; interest and tax paid out
-- sit in bunga_trans and pajak_trans.
CREATE TABLE IF NOT EXISTS `deptrans` (
  `deptrans_id`   BIGINT        NOT NULL AUTO_INCREMENT,
  `no_rekening`   VARCHAR(30)   NOT NULL,
  `tgl_trans`     DATE          NOT NULL,
  `my_kode_trans` INT           NOT NULL DEFAULT 0,
  `kode_trans`    VARCHAR(10)   NOT NULL DEFAULT '',
  `pokok_trans`   DECIMAL(24,6) NULL DEFAULT 0,
  `bunga_trans`   DECIMAL(24,6) NOT NULL DEFAULT 0,
  `pajak_trans`   DECIMAL(24,6) NOT NULL DEFAULT 0,
  `kode_kantor`   VARCHAR(10)   NOT NULL DEFAULT '',
  `keterangan`    VARCHAR(255)  NOT NULL DEFAULT '',
  PRIMARY KEY (`deptrans_id`),
  KEY `idx_deptrans_rek_tgl` (`no_rekening`, `tgl_trans`),
  KEY `idx_deptrans_tgl` (`tgl_trans`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Loan transactions. Kinds (hundreds of my_kode_trans) and codes:
--   7xx with kode_trans 385 disburses principal, 710 and 711 repay it
--       (instalment, early repayment); interest paid sits in bunga;
--   8xx (800) writes the loan off: pokok is the principal written off;
--   9xx are collections on a written-off loan (pokok and bunga recovered).
-- The loan balance functions and the helper library's loan balance use
-- exactly these rules.
CREATE TABLE IF NOT EXISTS `kretrans` (
  `kretrans_id`   BIGINT        NOT NULL AUTO_INCREMENT,
  `no_rekening`   VARCHAR(30)   NOT NULL,
  `tgl_trans`     DATE          NOT NULL,
  `my_kode_trans` INT           NOT NULL DEFAULT 0,
  `kode_trans`    VARCHAR(10)   NOT NULL DEFAULT '',
  `pokok`         DECIMAL(24,6) NOT NULL DEFAULT 0,
  `bunga`         DECIMAL(24,6) NOT NULL DEFAULT 0,
  `denda`         DECIMAL(24,6) NOT NULL DEFAULT 0,
  `kode_kantor`   VARCHAR(10)   NOT NULL DEFAULT '',
  `keterangan`    VARCHAR(255)  NOT NULL DEFAULT '',
  PRIMARY KEY (`kretrans_id`),
  KEY `idx_kretrans_rek_tgl` (`no_rekening`, `tgl_trans`),
  KEY `idx_kretrans_tgl` (`tgl_trans`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
