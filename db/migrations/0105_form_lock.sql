-- Who holds a form: an operation that writes a form's rows or reads them for
-- the regulator's files holds the form's named server lock (GET_LOCK) on its
-- own connection, and writes its row here so that a second workstation is
-- told who holds the form and since when. The server lock is the truth: it
-- ends with the holder's connection. A row whose `id_koneksi` does not hold
-- the lock is a leftover of a killed run and is never read as a holder.
-- Re-runnable: CREATE TABLE IF NOT EXISTS.
CREATE TABLE IF NOT EXISTS `mirel_kunci_form` (
  `nama_kunci`  VARCHAR(64)     NOT NULL,
  `kode_form`   VARCHAR(10)     NOT NULL,
  `tgl_laporan` DATE            NULL,
  `proses`      VARCHAR(50)     NOT NULL DEFAULT '',
  `user_login`  VARCHAR(50)     NOT NULL DEFAULT '',
  `workstation` VARCHAR(100)    NOT NULL DEFAULT '',
  `id_koneksi`  BIGINT UNSIGNED NOT NULL,
  `mulai`       DATETIME        NOT NULL,
  PRIMARY KEY (`nama_kunci`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
