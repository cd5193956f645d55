-- The lessons each class was given: the lesson editor's export file, whole.
CREATE TABLE class_lessons (
    class_id BIGINT PRIMARY KEY REFERENCES classes(id),
    version BIGINT NOT NULL,
    file BYTEA NOT NULL,
    published BIGINT NOT NULL
);
