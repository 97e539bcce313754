import {
  Toast,
  ToastClose,
  ToastDescription,
  ToastProvider,
  ToastTitle,
  ToastViewport,
} from "./toast";
import { useToast } from "./use-toast";

/**
 * Renders the toast store. The store's own timer closes each toast after
 * 5 s whatever the pointer does, so the primitive's pausable timer is off.
 */
export function Toaster() {
  const { toasts } = useToast();
  return (
    <ToastProvider duration={Infinity}>
      {toasts.map(({ id, title, description, action, ...rest }) => (
        <Toast key={id} {...rest}>
          <div className="grid gap-1">
            {title ? <ToastTitle>{title}</ToastTitle> : null}
            {description ? <ToastDescription>{description}</ToastDescription> : null}
          </div>
          {action}
          <ToastClose />
        </Toast>
      ))}
      <ToastViewport />
    </ToastProvider>
  );
}
