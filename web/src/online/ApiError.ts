// The one failure the online client reports: a message shown to the player as
// it stands, and the HTTP status (0 when the service could not be reached, 520
// when it did not store a document under the player's account).
export class ApiError extends Error {
  override readonly name = 'ApiError';

  constructor(
    message: string,
    readonly status: number,
  ) {
    super(message);
  }
}
