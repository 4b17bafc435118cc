-- December: the reference list order, unknown positions left out
INSERT INTO mirel_ref_pos_form0018 (id, sandi) VALUES (1, 'P2'), (2, 'P1');
INSERT INTO mirel_f0018 (sandi_pos, jumlah_T, jumlah_T1) VALUES ('P1', 10.5, -3), ('P2', 1, 2), ('P3', 7, 7);
